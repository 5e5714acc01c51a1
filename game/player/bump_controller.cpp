/*
 * Stamps the time while a tagged collider stays in the trigger, and reports clear once that stamp
 * is old enough.
 */
#include "game/player/bump_controller.h"

#include <chrono>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace {

constexpr double kClearSeconds = 0.5;

}  // namespace

engine::DateTime BumpController::Now() {
  // Seconds become whole ticks, rounded to the nearest, and are then counted on from the Unix
  // epoch.
  const auto ticks = static_cast<std::int64_t>(std::llround(engine::Time::WallClock() * engine::DateTime::kTicksPerSecond));
  return engine::DateTime::FromUtcTicks(engine::DateTime::kUnixEpochTicks + ticks);
}

bool BumpController::IsClear() const {
  const auto elapsed = std::chrono::duration<double>(Now() - _triggerDate).count();
  return elapsed > kClearSeconds;
}

void BumpController::OnTriggerStay(engine::Collider& other) {
  if (other.GetSceneObject().CompareTag("Obstacle")) _triggerDate = Now();
}
