/*
 * Turns Speed into a per-frame step: Speed 20 along a unit direction moves 0.1 units in 0.05 s.
 */
#include "framework/helpers/auto_mover.h"

#include "engine/core/time.h"

namespace QuarnelEngine::Scripts::Helpers {

void AutoMover::Move() {
  const float dt = engine::Time::DeltaTime();
  _movement = Direction * (Speed / 10.0f) * dt;
  GetTransform().Translate(_movement, MovementSpace);
  Speed += Acceleration * dt;
}

}  // namespace QuarnelEngine::Scripts::Helpers
