/*
 * Runs the visible character's presentation: turning the model, timed text, confetti, and the
 * delayed switch to the win state. Anything that must wait is a routine that sleeps first and then
 * acts, so its caller continues at once. Scene references are tested right before use, and a
 * missing one skips just its own effect.
 */
#include "game/player/player_character.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "framework/characters/humanoid_controller.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/player/ragdoll_controller.h"

namespace {

constexpr float kSpinSeconds = 0.75f;
constexpr float kSlamTextSeconds = 2;
constexpr float kEnableColliderSeconds = 2;
constexpr float kWinDelaySeconds = 1;
constexpr float kCpiWinDelaySeconds = 5;

}  // namespace

void PlayerCharacter::Spin(bool start) {
  if (!ZintarCharacter) return;
  engine::tweens::Rotate(ZintarCharacter->GetTransform(), start ? engine::Vec3(0) : engine::Vec3(0, 180, 0), kSpinSeconds);
}

void PlayerCharacter::ShowSlamText() {
  if (_slamText) _slamText->SetActive(true);
  StartRoutine(HideSlamText());
}

engine::Routine PlayerCharacter::HideSlamText() {
  co_await engine::Seconds(kSlamTextSeconds);
  // Tested again because the reference may have changed during the wait.
  if (_slamText) _slamText->SetActive(false);
}

void PlayerCharacter::ResetCharacter() {
  if (ZintarCharacter) ZintarCharacter->GetTransform().SetParent(&GetTransform(), true);
  if (Conffeti1) Conffeti1->SetActive(false);
  if (Conffeti2) Conffeti2->SetActive(false);
}

RagdollController* PlayerCharacter::Ragdoll() const {
  const engine::Transform& root = GetTransform();
  // Depends on child order: the model holder has to be created before the confetti, text and
  // trigger children.
  return root.GetChildCount() > 0 ? root.GetChild(0)->GetSceneObject().GetComponent<RagdollController>() : nullptr;
}

void PlayerCharacter::Dance() {
  if (auto* humanoid = GetComponent<QuarnelEngine::Scripts::Characters::HumanoidController>()) humanoid->Dance();
}

// The reference is taken by value so that the routine keeps its own copy across the wait.
engine::Routine PlayerCharacter::EnableCollider(engine::Ref<engine::Collider> collider) {
  co_await engine::Seconds(kEnableColliderSeconds);
  if (collider) collider->SetEnabled(true);
}

engine::Routine PlayerCharacter::DelayWinState() {
  // The delay is chosen when the routine starts running, so changing CpiTest during the wait has
  // no effect on it.
  co_await engine::Seconds(CpiTest ? kCpiWinDelaySeconds : kWinDelaySeconds);
  QuarnelEngine::Scripts::Managers::GameManager::Instance()->SwitchState(QuarnelEngine::Scripts::Variables::GameStateName::Win);
}
