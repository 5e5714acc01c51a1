/*
 * Spins and orbits an object in one step per callback, and UpdateMode picks which of the three
 * callbacks performs it. The first frame draws the random values and may start a routine that
 * redraws them. Orbiting projects the object onto the plane through the centre, turns its
 * direction by the frame's angle and pulls it towards the resulting point.
 */
#include "framework/helpers/auto_rotater.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace QuarnelEngine::Scripts::Helpers {
namespace {

engine::Vec3 RandomBetween(const engine::Vec3& min, const engine::Vec3& max) {
  // Separate statements fix the draw order as x, y, z, which keeps a seeded sequence repeatable.
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  const float z = engine::Random::Range(min.z, max.z);
  return {x, y, z};
}

// Zero for vectors of length 1e-5 or less.
engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vec3(0);
}

}  // namespace

void AutoRotater::OnFirstFrame() {
  _randomOrbitCenterOffset = RandomBetween(MinOrbitCenterOffset, MaxOrbitCenterOffset);
  RotationPlane = {};
  if (RandomOrbitRadius) ResetRandomOrbit();
  if (RandomRotation) ResetRandomRotation();
  // The routine is started just here, so switching ResetRandom on later has no effect, and
  // switching it off ends the loop after the current wait.
  if (ResetRandom) StartRoutine(ResetRandoms());
}

void AutoRotater::ResetRandomOrbit() {
  _randomOrbitCenterOffset = RandomBetween(MinOrbitCenterOffset, MaxOrbitCenterOffset);
  if (RandomOrbitRadius) OrbitRadius = engine::Random::Range(MinOrbitRadius, MaxOrbitRadius);
}

void AutoRotater::ResetRandomRotation() { RotationSpeed = RandomBetween(MinRotationSpeed, MaxRotationSpeed); }

engine::Routine AutoRotater::ResetRandoms() {
  while (ResetRandom) {
    ResetRandomOrbit();
    ResetRandomRotation();
    co_await engine::Seconds(ResetRandomInterval);
  }
}

void AutoRotater::OnFrame() {
  if (UpdateMode == UpdateModes::EveryFrame) Rotate();
}

void AutoRotater::OnPhysicsStep() {
  if (UpdateMode == UpdateModes::EveryPhysicsStep) Rotate();
}

void AutoRotater::OnAfterUpdate() {
  if (UpdateMode == UpdateModes::AfterFrame) Rotate();
}

void AutoRotater::Rotate() {
  const float dt = engine::Time::DeltaTime();
  if (Rotating) GetTransform().Rotate(RotationSpeed * dt, RotationSpace);
  if (Orbiting) Orbit(dt);
}

void AutoRotater::Orbit(float dt) {
  engine::Transform& transform = GetTransform();
  engine::Transform* center = OrbitCenterTransform.Get();
  // Orbiting needs its centre object; without one there is nothing to circle.
  if (!center) return;
  // Read anew each step, so the orbit follows a moving centre.
  OrbitCenter = center->GetPosition() + _randomOrbitCenterOffset;
  WorldRotationAxis = AdditiveOrbitRotation ? center->TransformDirection(OrbitRotationAxis) : OrbitRotationAxis;
  const engine::Vec3 normal = NormalizedOrZero(WorldRotationAxis);
  // The plane passes through the centre: normal (0, 1, 0) and centre (0, 2, 0) give distance -2.
  RotationPlane = {normal, -glm::dot(normal, OrbitCenter)};
  const engine::Vec3 position = transform.GetPosition();
  // Removes the height above the plane: position (3, 5, 0) is 3 above that one and snaps to (3, 2,
  // 0).
  SnappedPosition = position - normal * (glm::dot(normal, position) + RotationPlane.distance);
  // Just the direction is kept and OrbitRadius sets the length. An object on the axis has no
  // direction, so its target is the centre itself.
  Radius = NormalizedOrZero(SnappedPosition - OrbitCenter) * OrbitRadius;
  // A zero axis gets the identity rotation, as angleAxis needs a unit vector.
  _newRotation = glm::length(normal) > 0 ? glm::angleAxis(glm::radians(OrbitRotationSpeed * dt), normal) : engine::Quat(1, 0, 0, 0);
  _desiredOrbitPosition = OrbitCenter + _newRotation * Radius;
  transform.SetPosition(engine::StepToward(position, _desiredOrbitPosition, OrbitCorrectionSpeed * dt));
}

}  // namespace QuarnelEngine::Scripts::Helpers
