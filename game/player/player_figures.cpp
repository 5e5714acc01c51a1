#include "game/player/player_figures.h"

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text_3d.h"
#include "framework/characters/character_controller.h"
#include "framework/characters/humanoid_controller.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/layer_name.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_controller.h"
#include "game/player/bump_manager.h"
#include "game/player/humanoid_figure.h"
#include "game/player/player_character.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/trigger_detection.h"
#include "game/player/trigger_manager.h"

namespace player {
namespace {

using engine::Vec3;
using QuarnelEngine::Scripts::Characters::CharacterController;
using QuarnelEngine::Scripts::Characters::HumanoidController;

// The character's box: the standing figure, its centre above the object as the feet are below it.
constexpr Vec3 kBodySize{0.6f, 1.9f, 0.4f};
constexpr Vec3 kBodyCenter{0, 0.95f - 0.722f, 0};
// Just behind the back, so that the wall reaches every limb before it reaches this trigger.
constexpr Vec3 kPassTriggerCenter{0, 0.25f, -0.35f};
constexpr Vec3 kPassTriggerSize{0.2f, 0.2f, 0.1f};
// What the ragdoll lands on: a slab under the feet, wider than any fall.
constexpr Vec3 kGroundSize{8, 1, 8};
constexpr float kJointTwist = 25, kJointSwing = 40;
constexpr float kLimbDrag = 0.5f, kLimbAngularDrag = 5;

// The nearest bone above `index` that carries a limb body.
int LimbParent(int index) {
  for (int i = Skeleton()[static_cast<std::size_t>(index)].parent; i >= 0; i = Skeleton()[static_cast<std::size_t>(i)].parent)
    if (Skeleton()[static_cast<std::size_t>(i)].limb.radius > 0) return i;
  return -1;
}

// Limb bodies, kinematic while animated, with trigger capsules that report wall contacts, joined
// to the limb above by joints left off until the body goes limp.
void AddRagdoll(const HumanoidFigure& figure, RagdollController& ragdoll) {
  std::array<engine::Rigidbody*, kBoneCount> bodies{};
  for (std::size_t i = 0; i < kBoneCount; ++i) {
    const LimbSpec& limb = Skeleton()[i].limb;
    if (limb.radius <= 0) continue;
    engine::SceneObject& bone = *figure.bones[i];
    auto* capsule = bone.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(limb.radius);
    capsule->SetHeight(limb.height);
    capsule->SetCenter(limb.center);
    capsule->SetIsTrigger(true);
    auto* body = bone.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(limb.mass);
    // Damped enough that a fallen body comes to rest within a few seconds.
    body->SetDrag(kLimbDrag);
    body->SetAngularDrag(kLimbAngularDrag);
    bone.AddComponent<TriggerDetection>();
    bodies[i] = body;
    ragdoll._rigidbodies.emplace_back(body);
    if (i == static_cast<std::size_t>(Bone::Chest) || i == static_cast<std::size_t>(Bone::Head)) ragdoll._knocked.emplace_back(body);
    ragdoll._colldiers.emplace_back(capsule);
    const int parent = LimbParent(static_cast<int>(i));
    if (parent < 0) continue;
    auto* joint = bone.AddComponent<engine::CharacterJoint>();
    joint->connectedBody = bodies[static_cast<std::size_t>(parent)];
    joint->axis = Vec3(0, -1, 0);
    joint->swingAxis = Vec3(1, 0, 0);
    joint->twistLimit = kJointTwist;
    joint->swing1Limit = kJointSwing;
    joint->swing2Limit = kJointSwing;
    joint->SetEnabled(false);
    ragdoll._joints.emplace_back(joint);
  }
}

engine::SceneObject* Child(engine::Scene& scene, const char* name, engine::Transform& parent, const Vec3& position) {
  engine::SceneObject* object = scene.CreateObject(name, &parent);
  object->GetTransform().SetLocalPosition(position);
  return object;
}

engine::SceneObject* Confetti(engine::Scene& scene, const char* name, engine::Transform& parent, const Vec3& position) {
  engine::SceneObject* object = Child(scene, name, parent, position);
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = true;
  particles->burstCount = 60;
  object->SetActive(false);
  return object;
}

}  // namespace

engine::Animator* FigureAnimator(const engine::SceneObject& figureRoot) {
  return figureRoot.GetComponentInChildren<engine::Animator>(true);
}

PlayerCharacter* BuildPlayerCharacter(engine::Scene& scene, engine::Transform* parent, const Vec3& position) {
  engine::SceneObject* object = scene.CreateObject("Player", parent);
  object->GetTransform().SetLocalPosition(position);
  if (const int layer = engine::Layers::NameToLayer(QuarnelEngine::Scripts::Variables::LayerName::Player); layer >= 0)
    object->SetLayer(layer);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(kBodySize);
  box->SetCenter(kBodyCenter);
  // A trigger: the falling ragdoll must not land on its own character's box.
  box->SetIsTrigger(true);
  object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

  // The model holder is the first child: the ragdoll controller is looked up there.
  const HumanoidFigure figure = BuildHumanoidFigure(scene, "ZintarCharacter", &object->GetTransform(),
                                                    CharacterController::kModelHolderPosition, FigureLook::Lit);
  auto* ragdoll = figure.holder->AddComponent<RagdollController>();
  ragdoll->_characterAnimator = figure.animator;
  AddRagdoll(figure, *ragdoll);

  auto* humanoid = object->AddComponent<HumanoidController>();
  humanoid->CharacterAnimator = figure.animator;
  auto* controller = object->AddComponent<CharacterController>();
  // The walls come to the character, and a drag digs rather than steers.
  controller->AutoMoveForward = false;
  controller->MoveLeftAndRight = false;
  controller->RotateByMovement = false;

  auto* character = object->AddComponent<PlayerCharacter>();
  character->CharacterName = "Zintar";
  character->ZintarCharacter = figure.holder;
  character->Conffeti1 = Confetti(scene, "Conffeti1", object->GetTransform(), {-0.8f, 1.2f, 0.5f});
  character->Conffeti2 = Confetti(scene, "Conffeti2", object->GetTransform(), {0.8f, 1.2f, 0.5f});
  engine::SceneObject* slam = Child(scene, "SlamText", object->GetTransform(), {0, 1.6f, 0});
  auto* text = slam->AddComponent<engine::ui::Text3D>();
  text->text = "SLAM!";
  text->color = {1, 0.25f, 0.2f, 1};
  text->fontSize = 0.5f;
  // A dark rim: the red alone does not read on the wall.
  text->outlineColor = {0.07f, 0.08f, 0.15f, 1};
  text->outlineWidth = 0.03f;
  slam->SetActive(false);
  character->_slamText = slam;

  engine::SceneObject* pass = Child(scene, "PassTrigger", object->GetTransform(), kPassTriggerCenter);
  auto* passBox = pass->AddComponent<engine::BoxCollider>();
  passBox->SetSize(kPassTriggerSize);
  passBox->SetIsTrigger(true);
  pass->AddComponent<TriggerManager>();

  // Static, beside the character rather than under it, so that a fall into a gap still drops.
  engine::SceneObject* ground = scene.CreateObject("RagdollGround", parent);
  ground->GetTransform().SetLocalPosition(position + CharacterController::kModelHolderPosition - Vec3(0, kGroundSize.y * 0.5f, 0));
  ground->AddComponent<engine::BoxCollider>()->SetSize(kGroundSize);
  return character;
}

engine::SceneObject* BuildShadowFigure(engine::Scene& scene, engine::Transform* parent, const Vec3& position) {
  engine::SceneObject* object = scene.CreateObject("ShadowCharacter", parent);
  object->GetTransform().SetLocalPosition(position);
  BuildHumanoidFigure(scene, "ShadowModel", &object->GetTransform(), kShadowHolderPosition, FigureLook::ShadowOnly);
  return object;
}

BumpManager* BuildBumpFigure(engine::Scene& scene, engine::Transform* parent, const Vec3& localPosition) {
  engine::SceneObject* object = scene.CreateObject("BumpCharacter", parent);
  object->GetTransform().SetLocalPosition(localPosition);
  auto* manager = object->AddComponent<BumpManager>();
  const HumanoidFigure figure = BuildHumanoidFigure(scene, "BumpModel", &object->GetTransform(), kShadowHolderPosition, FigureLook::Hidden);
  // Each sensor is its limb's capsule on the visible character: the wall rushes once the hole
  // clears the body that will pass through it, and no sooner. A limb left inside undug wall away
  // from every side wall touches nothing, here and on the character alike.
  for (std::size_t i = 0; i < kBoneCount; ++i) {
    const BoneSpec& def = Skeleton()[i];
    if (def.limb.radius <= 0) continue;
    engine::SceneObject* sensor = Child(scene, "Sensor", figure.bones[i]->GetTransform(), def.partCenter);
    auto* capsule = sensor->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(def.limb.radius);
    capsule->SetHeight(def.limb.height);
    capsule->SetCenter(def.limb.center - def.partCenter);
    capsule->SetIsTrigger(true);
    manager->_bumps.emplace_back(sensor->AddComponent<BumpController>());
  }
  return manager;
}

AnimationsManager* BuildAnimationsManager(engine::Scene& scene, engine::Transform* parent, engine::Animator* shadow,
                                          engine::Animator* bump, engine::Animator* visible) {
  auto* manager = scene.CreateObject("AnimationsManager", parent)->AddComponent<AnimationsManager>();
  manager->ShadowCharacterAnimator = shadow;
  manager->BumpCharacterAnimator = bump;
  manager->RagdollAnimator = visible;
  return manager;
}

PlayerFigures BuildPlayerFigures(engine::Scene& scene, engine::Transform* parent, const Vec3& shadowPosition,
                                 QuarnelEngine::Scripts::Managers::GameManager* game, LevelManager* level) {
  PlayerFigures figures;
  figures.character = BuildPlayerCharacter(scene, parent);
  figures.shadow = BuildShadowFigure(scene, parent, shadowPosition);
  figures.bump = BuildBumpFigure(scene, &figures.shadow->GetTransform());
  figures.animations = BuildAnimationsManager(scene, parent, FigureAnimator(*figures.shadow), FigureAnimator(figures.bump->GetSceneObject()),
                                              FigureAnimator(figures.character->GetSceneObject()));
  if (game) {
    game->PlayerCharacter = figures.character;
    game->ShadowCharacter = figures.shadow;
    game->BumpCharacter = figures.bump;
  }
  if (level) level->AnimationsManager = figures.animations;
  return figures;
}

}  // namespace player
