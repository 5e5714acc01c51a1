/*
 * Answers time queries from the current runtime's clock, and wall time from the system clock
 * unless it is simulated.
 */
#include "engine/core/time.h"

#include <chrono>

#include "engine/core/runtime.h"

namespace engine {

float Time::DeltaTime() {
  const Clock& c = Runtime::Current().GetClock();
  return c.inFixedStep ? kFixedStep : c.deltaTime;
}

// A float coarsens as it grows: from 262144 seconds, its steps are 1/32 second.
float Time::TimeSinceStart() { return static_cast<float>(Runtime::Current().GetClock().time); }
double Time::TimeSinceStartPrecise() { return Runtime::Current().GetClock().time; }
std::uint64_t Time::FrameCount() { return Runtime::Current().GetClock().frameCount; }

double Time::WallClock() {
  const Clock& c = Runtime::Current().GetClock();
  if (c.simulatedWallClock) return c.wallClockStart + c.time;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
