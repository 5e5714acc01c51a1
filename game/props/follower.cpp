/*
 * Steps a transform after its target. Initialization records the start position and settles
 * Offset; from then on the engine callback that matches UpdateMode runs FollowStep, which turns
 * first and moves second. Both position paths write their aim into _newTargetPosition and let
 * StepToward work out the displacement, so the aim must be set before that call.
 */
#include "game/props/follower.h"

#include <algorithm>

#include "engine/core/time.h"

namespace {

// Below this length the aim point counts as reached: no direction, no move.
constexpr float kArrivedDistance = 1e-5f;
// Authored z offsets that are not measured end this much lower.
constexpr float kUnmeasuredZOffsetShift = 0.8f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Normalised linear interpolation along the shorter arc.
engine::Quat Nlerp(const engine::Quat& from, engine::Quat to, float t) {
  // q and -q are the same rotation; a negative dot product means the blend would go the long way
  // round, so one end is negated.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void Follower::Initialization() {
  SetInitialPosition();
  SetOffset();
}

void Follower::StopFollowing() { FollowPosition = false; }

// The start position is recorded anew, so in world mode the axes not followed hold to where the
// object is now.
void Follower::StartFollowing() {
  FollowPosition = true;
  SetInitialPosition();
}

void Follower::SetInitialPosition() { _initialPosition = GetTransform().GetPosition(); }

// Changes Offset in place. Without the z flag every call lowers z again: an authored -5 becomes
// -5.8 after the first call and -6.6 after a second.
void Follower::SetOffset() {
  engine::Transform* target = Target.Get();
  if (!target) return;
  const engine::Vec3 own = GetTransform().GetPosition();
  const engine::Vec3 tgt = target->GetPosition();
  if (AddInitialDistanceXToXOffset) Offset.x = own.x - tgt.x;
  if (AddInitialDistanceYToYOffset) Offset.y = own.y - tgt.y;
  if (AddInitialDistanceZToZOffset)
    Offset.z = own.z - tgt.z;
  else
    Offset.z -= kUnmeasuredZOffsetShift;
}

void Follower::OnFrame() {
  if (UpdateMode == Modes::EveryFrame) FollowStep();
}

void Follower::OnPhysicsStep() {
  if (UpdateMode == Modes::EveryPhysicsStep) FollowStep();
}

void Follower::OnAfterUpdate() {
  if (UpdateMode == Modes::AfterFrame) FollowStep();
}

void Follower::FollowStep() {
  if (!Target) return;
  FollowTargetRotation();
  if (Type == FollowType::World)
    FollowTargetPosition();
  else
    FollowLocalTargetPosition();
}

void Follower::FollowTargetRotation() {
  engine::Transform* target = Target.Get();
  if (!target || !FollowRotation) return;
  _newTargetRotation = target->GetRotation();
  engine::Transform& own = GetTransform();
  if (InterpolateRotation)
    own.SetRotation(Nlerp(own.GetRotation(), _newTargetRotation, Clamp01(engine::Time::DeltaTime() * FollowRotationSpeed)));
  else
    own.SetRotation(_newTargetRotation);
}

void Follower::FollowTargetPosition() {
  engine::Transform* target = Target.Get();
  if (!target || !FollowPosition) return;
  _newTargetPosition = target->GetPosition() + Offset;
  // An axis not followed aims at the recorded start coordinate, which draws the object back to it
  // if something else has moved it.
  if (!FollowPositionX) _newTargetPosition.x = _initialPosition.x;
  if (!FollowPositionY) _newTargetPosition.y = _initialPosition.y;
  if (!FollowPositionZ) _newTargetPosition.z = _initialPosition.z;
  engine::Transform& own = GetTransform();
  own.Translate(StepToward(own.GetPosition()), engine::Space::World);
}

void Follower::FollowLocalTargetPosition() {
  engine::Transform* target = Target.Get();
  if (!target || !FollowPosition) return;
  engine::Transform& own = GetTransform();
  const engine::Vec3 local = own.GetLocalPosition();
  _newTargetPosition = target->GetPosition() + Offset;
  if (!FollowPositionX) _newTargetPosition.x = local.x;
  if (!FollowPositionY) _newTargetPosition.y = local.y;
  if (!FollowPositionZ) _newTargetPosition.z = local.z;
  own.Translate(StepToward(local), engine::Space::Self);
}

engine::Vec3 Follower::StepToward(const engine::Vec3& from) {
  const engine::Vec3 toAim = _newTargetPosition - from;
  const float distance = glm::length(toAim);
  _direction = distance > kArrivedDistance ? toAim / distance : engine::Vec3(0);
  // Smoothing covers a fraction of the remaining distance: at speed 10 and a frame of 0.02 s, a
  // fifth of it. The clamp keeps a long frame from overshooting the aim.
  float step = InterpolatePosition ? distance * Clamp01(engine::Time::DeltaTime() * FollowPositionSpeed) : distance;
  if (UseMinimumDistanceBeforeFollow && distance - step < MinimumDistanceBeforeFollow) step = 0;
  // Comes after the minimum rule and so overrides a step that rule set to 0. With a maximum of 3,
  // a distance of 5 and a step of 1 would leave 4, so the step becomes 2.
  if (UseMaximumDistance && distance - step >= MaximumDistance) step = distance - MaximumDistance;
  return _direction * step;
}
