/*
 * Assembles the level's props from primitive shapes, trigger colliders and game components. All
 * builders but the one for the burst template hang their prop under a given parent, so moving its
 * root object moves the whole prop. They only wire up pointers and numbers; the behaviour runs
 * later in the components they attach. The colliders added here are all triggers, so they notice
 * contact without blocking anything. Builders return the component or object that the caller goes
 * on working with.
 */
#include "game/scene/props_setup.h"

#include <memory>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/ui/text_3d.h"
#include "framework/helpers/auto_rotater.h"
#include "framework/pickables/pickable_object.h"
#include "framework/variables/layer_name.h"
#include "game/props/bomb.h"
#include "game/props/cube_effect.h"
#include "game/props/destroy_after.h"
#include "game/props/punch_button.h"
#include "game/props/puncher.h"
#include "game/props/simple_water.h"
#include "game/props/thorn.h"
#include "game/props/water_waves.h"
#include "game/scene/shapes.h"
#include "game/scene/ui_elements.h"
#include "game/scene/sound_clips.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec3;

// A cloned burst is gone once its cubes have flown (three steps of 0.3 s) and a little after.
constexpr float kBurstSeconds = 1.2f;

constexpr Color kSteel{0.62f, 0.65f, 0.7f, 1};
constexpr Color kDarkSteel{0.3f, 0.32f, 0.36f, 1};
constexpr Color kGlove{0.85f, 0.12f, 0.1f, 1};
constexpr Color kCuff{0.95f, 0.95f, 0.92f, 1};
constexpr Color kButtonCap{0.95f, 0.2f, 0.15f, 1};
constexpr Color kBombShell{0.12f, 0.12f, 0.14f, 1};
constexpr Color kFuse{0.75f, 0.62f, 0.4f, 1};
constexpr Color kSpark{1, 0.85f, 0.2f, 1};
constexpr Color kBurstCube{1, 0.72f, 0.1f, 1};
constexpr Color kGem{0.2f, 0.9f, 0.75f, 1};
// The alpha of 0.78 shows only because BuildWater switches its material to alpha blending.
constexpr Color kWater{0.15f, 0.5f, 0.85f, 0.78f};

engine::SceneObject* Part(engine::Scene& s, const std::string& name, engine::Transform* parent, const Vec3& localPosition) {
  engine::SceneObject* o = s.CreateObject(name, parent);
  o->GetTransform().SetLocalPosition(localPosition);
  return o;
}

// Center and size are in the object's own space, so the volume follows the object when it moves,
// as the punch button does.
engine::BoxCollider* TriggerBox(engine::SceneObject* o, const Vec3& center, const Vec3& size) {
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  box->SetIsTrigger(true);
  return box;
}

engine::SphereCollider* TriggerSphere(engine::SceneObject* o, const Vec3& center, float radius) {
  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->SetCenter(center);
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(true);
  return sphere;
}

// The spring stretches from its pivot at the trap's origin toward -x; at x scale 1 it reaches the fist's full punch.
engine::Transform* BuildSpring(engine::Scene& s, engine::Transform* trap) {
  constexpr float kCoilLength = props::kPunchReach - 0.1f;
  engine::SceneObject* pivot = Part(s, "Spring", trap, {0, props::kArmHeight, 0});
  engine::SceneObject* coil = Shape(s, "Coil", &pivot->GetTransform(), engine::MakeCylinderMesh(0.07f, kCoilLength, 10), kSteel,
                                    {-kCoilLength * 0.5f, 0, 0});
  // The cylinder stands along y; the quarter turn lays it along x. Its centre is half a length
  // out, which puts one end exactly on the pivot.
  coil->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Scaling the pivot moves only the far end, as the near end is at its origin. The tip is at
  // -scale * kCoilLength, so this scale puts it at kFistStartX, the centre of the resting fist.
  pivot->GetTransform().SetLocalScale({-props::kFistStartX / kCoilLength, 1, 1});
  return &pivot->GetTransform();
}

// The fist hangs on the trap and not on the spring's pivot: as a child of the pivot it would be
// squashed and stretched by the spring's x scale. The Puncher gets the pivot instead. The cuff is
// a child of the fist, on the +x side, so it trails behind a punch toward -x.
Puncher* BuildFist(engine::Scene& s, engine::Transform* trap, engine::Transform* spring) {
  engine::SceneObject* fist = Shape(s, "Fist", trap, engine::MakeSphereMesh(0.26f, 16, 10), kGlove, {props::kFistStartX, props::kArmHeight, 0},
                                    {0.9f, 1, 1});
  engine::SceneObject* cuff = Shape(s, "Cuff", &fist->GetTransform(), engine::MakeCylinderMesh(0.16f, 0.14f, 14), kCuff, {0.24f, 0, 0});
  cuff->GetTransform().SetLocalEulerAngles({0, 0, 90});
  TriggerSphere(fist, Vec3(0), 0.26f);
  auto* puncher = fist->AddComponent<Puncher>();
  puncher->_spring = spring;
  puncher->_speed = props::kPunchSeconds;
  puncher->_maxLeftPoint = props::kPunchReach;
  return puncher;
}

PunchButton* BuildButton(engine::Scene& s, engine::Transform* trap, Puncher* puncher) {
  // The button's own origin is the top of its pedestal, at the height it tweens to.
  engine::SceneObject* button = Part(s, "Punch Button", trap, {-0.5f, PunchButton::kRaisedY, -0.9f});
  Shape(s, "Cap", &button->GetTransform(), engine::MakeCylinderMesh(0.2f, 0.08f, 16), kButtonCap, {0, 0.04f, 0});
  // Centred half its height below the button's origin, the pedestal reaches from the trap's floor
  // level up to the cap while the button is raised.
  Shape(s, "Pedestal", &button->GetTransform(), engine::MakeCylinderMesh(0.13f, PunchButton::kRaisedY, 12), kDarkSteel,
        {0, -PunchButton::kRaisedY * 0.5f, 0});
  // Reaches from -0.11 to 0.19, well above the cap's top at 0.08, so contact is noticed before the
  // cap itself is touched.
  TriggerBox(button, {0, 0.04f, 0}, {0.45f, 0.3f, 0.45f});
  auto* component = button->AddComponent<PunchButton>();
  component->_puncher = puncher;
  return component;
}

}  // namespace

// Works backwards along the chain of pointers: the fist needs the spring and the button needs the
// fist's Puncher, so they are built in that order. The returned button leads to the rest. The
// housing spans x 0 to 0.4, so its front face lies where the spring is anchored.
PunchButton* BuildPunchTrap(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition) {
  engine::SceneObject* trap = Part(scene, "Punch Trap", parent, localPosition);
  engine::Transform* root = &trap->GetTransform();
  Shape(scene, "Housing", root, engine::MakeCubeMesh(1), kDarkSteel, {0.2f, props::kArmHeight, 0}, {0.4f, 0.55f, 0.55f});
  Shape(scene, "Post", root, engine::MakeCylinderMesh(0.1f, props::kArmHeight, 10), kSteel, {0.2f, props::kArmHeight * 0.5f, 0});
  engine::Transform* spring = BuildSpring(scene, root);
  return BuildButton(scene, root, BuildFist(scene, root, spring));
}

// An invisible volume: it has a collider but no mesh. The box is raised by half its height, so
// localPosition is a point at its foot, and `width` runs along x.
engine::SceneObject* BuildPunchPresser(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition, float width) {
  engine::SceneObject* presser = Part(scene, "Punch Presser", parent, localPosition);
  presser->SetLayer(engine::Layers::NameToLayer(QuarnelEngine::Scripts::Variables::LayerName::GameCube));
  auto* box = presser->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 1.5f, 0});
  box->SetSize({width, 3, 0.3f});
  // A trigger, so that nothing solid stands across the road: blocks burst at the finish fly through it.
  box->SetIsTrigger(true);
  // Kinematic, so gravity does not pull it down, with nothing solid to hold it up.
  presser->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return presser;
}

// The root's origin is the point where the bomb touches the ground, so its sphere is centred one
// radius up. Shell, fuse and size text go into a group of their own, with the explosion beside it:
// the group can be hidden without hiding the explosion.
Bomb* BuildBomb(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition) {
  constexpr float kRadius = 0.4f;
  engine::SceneObject* root = Part(scene, "Bomb", parent, localPosition);
  TriggerSphere(root, {0, kRadius, 0}, kRadius);
  engine::SceneObject* group = Part(scene, "Bomb Group", &root->GetTransform(), Vec3(0));
  engine::Transform* g = &group->GetTransform();
  Shape(scene, "Shell", g, engine::MakeSphereMesh(kRadius, 20, 12), kBombShell, {0, kRadius, 0});
  Shape(scene, "Cap", g, engine::MakeCylinderMesh(0.1f, 0.1f, 12), kDarkSteel, {0, 2 * kRadius - 0.02f, 0});
  // Each part overlaps the one below, so no gap shows: the cap spans 0.73 to 0.83, the fuse 0.82
  // to 1.02, and the spark starts at 0.98.
  Shape(scene, "Fuse", g, engine::MakeCylinderMesh(0.03f, 0.2f, 8), kFuse, {0, 2 * kRadius + 0.12f, 0});
  // The spark glows: unlit.
  Shape(scene, "Spark", g, engine::MakeSphereMesh(0.06f, 8, 4), kSpark, {0, 2 * kRadius + 0.24f, 0})
      ->GetComponent<engine::MeshRenderer>()
      ->GetSharedMaterial()
      ->shader = engine::shaders::kUnlit;
  // Set 0.01 outside the shell on its -z side, or the sphere would cover the text. The string is
  // left for the Bomb, which gets the pointer below.
  auto* text = Part(scene, "Size", g, {0, kRadius, -kRadius - 0.01f})->AddComponent<engine::ui::Text3D>();
  text->fontSize = 0.42f;
  text->color = {1, 1, 1, 1};
  Outline(*text, 0.025f);

  engine::SceneObject* explosionObject = Part(scene, "Explosion", &root->GetTransform(), {0, kRadius, 0});
  auto* explosion = explosionObject->AddComponent<engine::ParticleSystem>();
  explosion->playOnAwake = true;
  explosion->burstCount = 70;
  explosion->spreadAngle = 180;
  explosion->startSpeed = 3.5f;
  explosion->lifetime = 0.7f;
  explosion->gravity = {0, -2, 0};
  explosion->startColor = {1, 0.75f, 0.2f, 1};
  // Alpha runs down to 0, so particles fade out instead of vanishing at the end of their 0.7 s.
  explosion->endColor = {0.8f, 0.15f, 0.05f, 0};
  explosion->startSize = 0.22f;

  // These pointers are set after AddComponent returns, so they are still unset while the component
  // is being added.
  auto* bomb = root->AddComponent<Bomb>();
  bomb->_text = text;
  bomb->_bombGroup = group;
  bomb->_explosion = explosion;
  return bomb;
}

// Plate and trigger are sized from the counts, so both counts must be at least 1: with 0 columns
// the width is 0 and no spike is placed.
Thorn* BuildThorns(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition, int columns, int rows) {
  constexpr float kPitch = 0.3f;
  constexpr float kHeight = 0.42f;
  engine::SceneObject* root = Part(scene, "Thorns", parent, localPosition);
  const float width = kPitch * static_cast<float>(columns), depth = kPitch * static_cast<float>(rows);
  Shape(scene, "Plate", &root->GetTransform(), engine::MakeCubeMesh(1), kDarkSteel, {0, 0.03f, 0}, {width, 0.06f, depth});
  // One mesh serves all the spikes. Its radius of 0.11 leaves 0.08 between neighbouring bases at a
  // pitch of 0.3.
  auto spike = engine::MakeConeMesh(0.11f, kHeight, 12);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // Half a pitch in from the edge, then shifted by half the plate to centre the grid. With 2
      // columns the width is 0.6 and x is -0.15 and 0.15. The y of 0.06 is the top of the plate.
      const Vec3 at{(static_cast<float>(column) + 0.5f) * kPitch - width * 0.5f, 0.06f, (static_cast<float>(row) + 0.5f) * kPitch - depth * 0.5f};
      Shape(scene, "Spike", &root->GetTransform(), spike, kSteel, at);
    }
  TriggerBox(root, {0, kHeight * 0.5f, 0}, {width, kHeight, depth});
  return root->AddComponent<Thorn>();
}

// DestroyAfter sits on the template's root, so a clone takes its cube effect with it when its time
// is up. A burst placed directly with BuildCubeBurst gets no such timer.
engine::SceneObject* BuildCubeBurstTemplate(engine::Scene& scene) {
  engine::SceneObject* burst = scene.CreateTemplate("Cube Burst");
  BuildCubeBurst(scene, &burst->GetTransform(), Vec3(0));
  burst->AddComponent<DestroyAfter>()->Seconds = kBurstSeconds;
  return burst;
}

// Every call also creates a new cube template, so for repeated bursts clone one result instead of
// calling this again.
CubeEffect* BuildCubeBurst(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition) {
  // Cubes are shown at a fifth of their template's size.
  engine::SceneObject* cube = scene.CreateTemplate("Burst Cube");
  // At a fifth of this size the flying cubes are 0.28 wide.
  Shape(scene, "Cube", &cube->GetTransform(), engine::MakeCubeMesh(1.4f), kBurstCube, Vec3(0));
  auto* effect = Part(scene, "Cube Effect", parent, localPosition)->AddComponent<CubeEffect>();
  effect->_cubeTemplate = cube;
  effect->_cubeCount = 8;
  // A step's duration: three steps take 0.9 s, which leaves 0.3 s of kBurstSeconds. Raise one and
  // the other has to follow, or clones disappear with their cubes still in the air.
  effect->_animationSpeed = 0.3f;
  effect->_maxYPos = 1.8f;
  return effect;
}

// Trigger and PickableObject share the root, while the spin is on the gem child alone, so turning
// the gem leaves the pick-up volume still. `pickEffect` is stored as given, without a check or a
// copy here.
QuarnelEngine::Scripts::PickableObjects::PickableObject* BuildPickUp(engine::Scene& scene, engine::Transform* parent,
                                                                     const Vec3& localPosition, engine::SceneObject* pickEffect) {
  constexpr float kHover = 0.55f;
  engine::SceneObject* root = Part(scene, "Pick-up", parent, localPosition);
  TriggerSphere(root, {0, kHover, 0}, 0.35f);
  // Four segments and two rings: a diamond.
  engine::SceneObject* gem = Shape(scene, "Gem", &root->GetTransform(), engine::MakeSphereMesh(0.26f, 4, 2), kGem, {0, kHover, 0}, {1, 1.4f, 1});
  auto* spin = gem->AddComponent<QuarnelEngine::Scripts::Helpers::AutoRotater>();
  spin->RotationSpeed = {0, 150, 0};
  // Turns about the world's upright axis, even under a tilted parent.
  spin->RotationSpace = engine::Space::World;
  auto* pickUp = root->AddComponent<QuarnelEngine::Scripts::PickableObjects::PickableObject>();
  pickUp->PickEffect = pickEffect;
  // The collect list must hold at least one clip, since front() on an empty list is undefined.
  pickUp->PickSoundFx = GameSoundClips().collect.front();
  return pickUp;
}

SimpleWater* BuildWater(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition, int xSize, int zSize) {
  auto material = std::make_shared<engine::Material>(engine::shaders::kLit);
  material->SetColor(kWater);
  material->blend = engine::BlendMode::Alpha;
  // Blending mixes the water with what is already drawn, so it has to be drawn after the solid
  // things seen through it.
  material->renderQueue = 3000;
  engine::SceneObject* water = Part(scene, "Water", parent, localPosition);
  // Left without a mesh here; this builder gives only the grid's two sizes, to SimpleWater.
  water->AddComponent<engine::MeshFilter>();
  auto* renderer = water->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->shadowCasting = engine::ShadowCasting::Off;
  auto* grid = water->AddComponent<SimpleWater>();
  grid->xSize = xSize;
  // The component names its second size ySize, but it receives the count along z.
  grid->ySize = zSize;
  water->AddComponent<WaterWaves>();
  return grid;
}

}  // namespace scene
