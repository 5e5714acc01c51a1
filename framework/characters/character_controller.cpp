/*
 * Carries a character through a run: creation records the start position and the road band, a
 * timer releases movement, and each frame then steers from the input manager's touch values.
 * Touching a gap turns steering off, hands the body to physics and starts a routine that ends in
 * the game over state. ResetPosition restores the start pose, while activation clears the falling
 * flag and restarts the running animation.
 */
#include "framework/characters/character_controller.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/tween/tweens.h"
#include "framework/characters/humanoid_controller.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/input_manager.h"
#include "framework/variables/game_state_name.h"
#include "framework/variables/layer_name.h"

namespace QuarnelEngine::Scripts::Characters {
namespace {

using Variables::LayerName;

constexpr float kFallTurnSeconds = 0.2f;
constexpr float kFallSeconds = 1.1f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool OnLayer(const engine::SceneObject& object, std::string_view layer) {
  return object.GetLayer() == engine::Layers::NameToLayer(layer);
}

}  // namespace

void CharacterController::OnCreate() {
  _humanoidController = GetComponent<HumanoidController>();
  engine::Vec3 size(0);
  if (const auto* box = GetComponent<engine::BoxCollider>()) size = box->GetBounds().Size();
  // Half the free road lies on each side: a road of 4 and a box 1 wide give 1.5. The box must not
  // be larger than the road, since a negative bound would reverse the limits given to std::clamp.
  // Without a box collider the size is zero and the band is the whole road.
  _maxBoundsX = (RoadWidth - size.x) * 0.5f;
  _maxBoundsY = (RoadHeight - size.y) * 0.5f;
  const engine::Vec3 local = GetTransform().GetLocalPosition();
  _startPosX = local.x;
  _startPosY = local.y;
}

void CharacterController::OnFirstFrame() {
  // Frames do nothing until this timer sets _shouldMove. Neither activation nor ResetPosition
  // clears the flag, so the delay is not repeated by them.
  Schedule("DelayMove", MovementDelay, [this] { DelayMove(); });
}

void CharacterController::OnActivate() {
  if (_humanoidController) _humanoidController->Run();
  _falling = false;
  // Drops steering left over from before, so the character doesn't start by drifting sideways.
  _currentMovement = 0;
}

void CharacterController::OnFrame() {
  if (!_shouldMove) return;
  if (MoveLeftAndRight) MoveByTouch();
  if (RotateByMovement) RotateByTouch();
}

void CharacterController::MoveByTouch() {
  engine::Transform& t = GetTransform();
  const float dt = engine::Time::DeltaTime();
  if (AutoMoveForward) t.SetPosition(t.GetPosition() + t.Forward() * dt * ForwardSpeed);
  const float touchX = Managers::InputManager::Instance()->TouchX;
  // The steering value follows the touch gradually; a larger MovementInertia makes each step
  // smaller and the response slower.
  _currentMovement = engine::StepToward(_currentMovement, touchX, dt / MovementInertia);
  const engine::Vec3 p = t.GetPosition();
  const engine::Vec3 target = p + engine::Vec3(1, 0, 0) * (_currentMovement * LeftRightSpeed);
  const engine::Vec3 n = engine::StepToward(p, target, dt);
  // The offset from the start is clamped, not x itself: with start x 2 and a bound of 1.5, x stays
  // within 0.5 to 3.5. Forward progress in z has no limit.
  const float x = _startPosX + std::clamp(n.x - _startPosX, -_maxBoundsX, _maxBoundsX);
  const float y = MoveUpAndDown ? _startPosY + std::clamp(n.y - _startPosY, -_maxBoundsY, _maxBoundsY) : n.y;
  t.SetPosition({x, y, n.z});
}

void CharacterController::RotateByTouch() {
  const Managers::InputManager& input = *Managers::InputManager::Instance();
  const engine::Vec3 angles(input.TouchY * RotationAngleX, input.TouchX * RotationAngleY, input.TouchX * RotationAngleZ);
  engine::Transform& t = RotationObject ? RotationObject->GetTransform() : GetTransform();
  if (SlerpRotation) {
    // The factor is capped at 1 so a long frame lands on the target instead of passing it:
    // RotationSmooth 5 gives 0.1 at 0.02 s and reaches 1 at 0.2 s. The target comes from the input
    // alone, so released steering eases back to no tilt.
    const float f = Clamp01(engine::Time::DeltaTime() * RotationSmooth);
    t.SetRotation(glm::slerp(t.GetRotation(), engine::EulerToQuat(angles), f));
  } else {
    t.Rotate(angles);
  }
}

void CharacterController::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& object = other.GetSceneObject();
  if (_humanoidController && OnLayer(object, LayerName::GameCube)) _humanoidController->Push();
  // One fall can touch several gap colliders; the flag lets just the first one start the death
  // sequence.
  if (_falling || !OnLayer(object, LayerName::Gap)) return;
  _falling = true;
  SetEnabled(false);
  // A kinematic body ignores gravity, so it must become dynamic to drop. DieRoutine makes it
  // kinematic again.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
  engine::tweens::Rotate(GetTransform(), {90, 0, 0}, kFallTurnSeconds);
  if (_humanoidController) _humanoidController->Die();
  Die();
}

void CharacterController::Die() { StartRoutine(DieRoutine()); }

engine::Routine CharacterController::DieRoutine() {
  // Leaves the fall visible before the game ends; the 0.2 s forward turn is long finished by then.
  co_await engine::Seconds(kFallSeconds);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  // Dying is cleared before the state switch, so run, idle or push calls made from then on take
  // effect.
  if (_humanoidController) _humanoidController->StopDying();
  Managers::GameManager::Instance()->SwitchState(Variables::GameStateName::GameOver);
}

void CharacterController::ResetPosition() {
  engine::Transform& t = GetTransform();
  t.SetPosition({_startPosX, _startPosY, 0});
  t.SetRotation(engine::Quat(1, 0, 0, 0));
  if (!_humanoidController) return;
  _humanoidController->StopDying();
  engine::Animator* animator = _humanoidController->CharacterAnimator.Get();
  engine::Transform* holder = animator ? animator->GetTransform().GetParent() : nullptr;
  if (!holder) return;
  // The parent is set first because the local rotation and position below are relative to it.
  holder->SetParent(&t, true);
  holder->SetLocalRotation(engine::Quat(1, 0, 0, 0));
  holder->SetLocalPosition(kModelHolderPosition);
}

}  // namespace QuarnelEngine::Scripts::Characters
