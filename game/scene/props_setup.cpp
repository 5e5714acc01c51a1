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
constexpr Color kWater{0.15f, 0.5f, 0.85f, 0.78f};

std::shared_ptr<engine::Material> Lit(const Color& color) {
  auto material = std::make_shared<engine::Material>(engine::shaders::kLit);
  material->SetColor(color);
  return material;
}

engine::SceneObject* Part(engine::Scene& s, const std::string& name, engine::Transform* parent, const Vec3& localPosition) {
  engine::SceneObject* o = s.CreateObject(name, parent);
  o->GetTransform().SetLocalPosition(localPosition);
  return o;
}

engine::SceneObject* MeshPart(engine::Scene& s, const std::string& name, engine::Transform* parent, const Vec3& localPosition,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  engine::SceneObject* o = Part(s, name, parent, localPosition);
  o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return o;
}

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
  engine::SceneObject* coil = MeshPart(s, "Coil", &pivot->GetTransform(), {-kCoilLength * 0.5f, 0, 0},
                                       engine::MakeCylinderMesh(0.07f, kCoilLength, 10), Lit(kSteel));
  coil->GetTransform().SetLocalEulerAngles({0, 0, 90});
  pivot->GetTransform().SetLocalScale({-props::kFistStartX / kCoilLength, 1, 1});
  return &pivot->GetTransform();
}

Puncher* BuildFist(engine::Scene& s, engine::Transform* trap, engine::Transform* spring) {
  engine::SceneObject* fist = MeshPart(s, "Fist", trap, {props::kFistStartX, props::kArmHeight, 0}, engine::MakeSphereMesh(0.26f, 16, 10),
                                       Lit(kGlove));
  fist->GetTransform().SetLocalScale({0.9f, 1, 1});
  engine::SceneObject* cuff = MeshPart(s, "Cuff", &fist->GetTransform(), {0.24f, 0, 0}, engine::MakeCylinderMesh(0.16f, 0.14f, 14), Lit(kCuff));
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
  MeshPart(s, "Cap", &button->GetTransform(), {0, 0.04f, 0}, engine::MakeCylinderMesh(0.2f, 0.08f, 16), Lit(kButtonCap));
  MeshPart(s, "Pedestal", &button->GetTransform(), {0, -PunchButton::kRaisedY * 0.5f, 0},
           engine::MakeCylinderMesh(0.13f, PunchButton::kRaisedY, 12), Lit(kDarkSteel));
  TriggerBox(button, {0, 0.04f, 0}, {0.45f, 0.3f, 0.45f});
  auto* component = button->AddComponent<PunchButton>();
  component->_puncher = puncher;
  return component;
}

}  // namespace

PunchButton* BuildPunchTrap(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition) {
  engine::SceneObject* trap = Part(scene, "Punch Trap", parent, localPosition);
  engine::Transform* root = &trap->GetTransform();
  MeshPart(scene, "Housing", root, {0.2f, props::kArmHeight, 0}, engine::MakeCubeMesh(1), Lit(kDarkSteel))
      ->GetTransform()
      .SetLocalScale({0.4f, 0.55f, 0.55f});
  MeshPart(scene, "Post", root, {0.2f, props::kArmHeight * 0.5f, 0}, engine::MakeCylinderMesh(0.1f, props::kArmHeight, 10), Lit(kSteel));
  engine::Transform* spring = BuildSpring(scene, root);
  return BuildButton(scene, root, BuildFist(scene, root, spring));
}

engine::SceneObject* BuildPunchPresser(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition, float width) {
  engine::SceneObject* presser = Part(scene, "Punch Presser", parent, localPosition);
  presser->SetLayer(engine::Layers::NameToLayer(QuarnelEngine::Scripts::Variables::LayerName::GameCube));
  auto* box = presser->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 1.5f, 0});
  box->SetSize({width, 3, 0.3f});
  presser->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return presser;
}

Bomb* BuildBomb(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition) {
  constexpr float kRadius = 0.4f;
  engine::SceneObject* root = Part(scene, "Bomb", parent, localPosition);
  TriggerSphere(root, {0, kRadius, 0}, kRadius);
  engine::SceneObject* group = Part(scene, "Bomb Group", &root->GetTransform(), Vec3(0));
  engine::Transform* g = &group->GetTransform();
  MeshPart(scene, "Shell", g, {0, kRadius, 0}, engine::MakeSphereMesh(kRadius, 20, 12), Lit(kBombShell));
  MeshPart(scene, "Cap", g, {0, 2 * kRadius - 0.02f, 0}, engine::MakeCylinderMesh(0.1f, 0.1f, 12), Lit(kDarkSteel));
  MeshPart(scene, "Fuse", g, {0, 2 * kRadius + 0.12f, 0}, engine::MakeCylinderMesh(0.03f, 0.2f, 8), Lit(kFuse));
  auto spark = std::make_shared<engine::Material>(engine::shaders::kUnlit);
  spark->SetColor(kSpark);
  MeshPart(scene, "Spark", g, {0, 2 * kRadius + 0.24f, 0}, engine::MakeSphereMesh(0.06f, 8, 4), spark);
  auto* text = Part(scene, "Size", g, {0, kRadius, -kRadius - 0.01f})->AddComponent<engine::ui::Text3D>();
  text->fontSize = 0.42f;
  text->color = {1, 1, 1, 1};

  engine::SceneObject* explosionObject = Part(scene, "Explosion", &root->GetTransform(), {0, kRadius, 0});
  auto* explosion = explosionObject->AddComponent<engine::ParticleSystem>();
  explosion->playOnAwake = true;
  explosion->burstCount = 70;
  explosion->spreadAngle = 180;
  explosion->startSpeed = 3.5f;
  explosion->lifetime = 0.7f;
  explosion->gravity = {0, -2, 0};
  explosion->startColor = {1, 0.75f, 0.2f, 1};
  explosion->endColor = {0.8f, 0.15f, 0.05f, 0};
  explosion->startSize = 0.22f;

  auto* bomb = root->AddComponent<Bomb>();
  bomb->_text = text;
  bomb->_bombGroup = group;
  bomb->_explosion = explosion;
  return bomb;
}

Thorn* BuildThorns(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition, int columns, int rows) {
  constexpr float kPitch = 0.3f;
  constexpr float kHeight = 0.42f;
  engine::SceneObject* root = Part(scene, "Thorns", parent, localPosition);
  const float width = kPitch * static_cast<float>(columns), depth = kPitch * static_cast<float>(rows);
  MeshPart(scene, "Plate", &root->GetTransform(), {0, 0.03f, 0}, engine::MakeCubeMesh(1), Lit(kDarkSteel))
      ->GetTransform()
      .SetLocalScale({width, 0.06f, depth});
  auto spike = engine::MakeConeMesh(0.11f, kHeight, 12);
  auto steel = Lit(kSteel);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const Vec3 at{(static_cast<float>(column) + 0.5f) * kPitch - width * 0.5f, 0.06f, (static_cast<float>(row) + 0.5f) * kPitch - depth * 0.5f};
      MeshPart(scene, "Spike", &root->GetTransform(), at, spike, steel);
    }
  TriggerBox(root, {0, kHeight * 0.5f, 0}, {width, kHeight, depth});
  return root->AddComponent<Thorn>();
}

engine::SceneObject* BuildCubeBurstTemplate(engine::Scene& scene) {
  engine::SceneObject* burst = scene.CreateTemplate("Cube Burst");
  BuildCubeBurst(scene, &burst->GetTransform(), Vec3(0));
  burst->AddComponent<DestroyAfter>()->Seconds = kBurstSeconds;
  return burst;
}

CubeEffect* BuildCubeBurst(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition) {
  engine::SceneObject* cube = scene.CreateTemplate("Burst Cube");
  // Cubes are shown at a fifth of their template's size.
  cube->AddComponent<engine::MeshFilter>()->mesh = engine::MakeCubeMesh(1.4f);
  cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(kBurstCube));
  auto* effect = Part(scene, "Cube Effect", parent, localPosition)->AddComponent<CubeEffect>();
  effect->_cubeTemplate = cube;
  effect->_cubeCount = 8;
  effect->_animationSpeed = 0.3f;
  effect->_maxYPos = 1.8f;
  return effect;
}

QuarnelEngine::Scripts::PickableObjects::PickableObject* BuildPickUp(engine::Scene& scene, engine::Transform* parent,
                                                                     const Vec3& localPosition, engine::SceneObject* pickEffect) {
  constexpr float kHover = 0.55f;
  engine::SceneObject* root = Part(scene, "Pick-up", parent, localPosition);
  TriggerSphere(root, {0, kHover, 0}, 0.35f);
  // Four segments and two rings: a diamond.
  engine::SceneObject* gem = MeshPart(scene, "Gem", &root->GetTransform(), {0, kHover, 0}, engine::MakeSphereMesh(0.26f, 4, 2), Lit(kGem));
  gem->GetTransform().SetLocalScale({1, 1.4f, 1});
  auto* spin = gem->AddComponent<QuarnelEngine::Scripts::Helpers::AutoRotater>();
  spin->RotationSpeed = {0, 150, 0};
  spin->RotationSpace = engine::Space::World;
  auto* pickUp = root->AddComponent<QuarnelEngine::Scripts::PickableObjects::PickableObject>();
  pickUp->PickEffect = pickEffect;
  pickUp->PickSoundFx = GameSoundClips().collect.front();
  return pickUp;
}

SimpleWater* BuildWater(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition, int xSize, int zSize) {
  auto material = Lit(kWater);
  material->blend = engine::BlendMode::Alpha;
  material->renderQueue = 3000;
  engine::SceneObject* water = Part(scene, "Water", parent, localPosition);
  water->AddComponent<engine::MeshFilter>();
  auto* renderer = water->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->shadowCasting = engine::ShadowCasting::Off;
  auto* grid = water->AddComponent<SimpleWater>();
  grid->xSize = xSize;
  grid->ySize = zSize;
  water->AddComponent<WaterWaves>();
  return grid;
}

}  // namespace scene
