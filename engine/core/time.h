#pragma once
// Frame time, time since start and the platform wall clock, read through the running engine.
#include <cstdint>

namespace engine {

inline constexpr float kFixedStep = 0.02f;
inline constexpr int kMaxFixedStepsPerFrame = 8;
inline constexpr float kMaxFrameTime = 1.0f / 3.0f;

struct Clock {
  float deltaTime = 0;
  double time = 0;          // sum of frame times
  std::uint64_t frameCount = 0;
  double fixedAccumulator = 0;
  bool inFixedStep = false;
  bool simulatedWallClock = true;
  double wallClockStart = 0;  // seconds since the Unix epoch when the engine started
};

class Time {
 public:
  // Inside a per-physics-step handler this is the fixed step, as handlers expect.
  static float DeltaTime();
  static float TimeSinceStart();
  static double TimeSinceStartPrecise();
  static std::uint64_t FrameCount();
  // Seconds since the Unix epoch: real in window mode, advanced with simulated time headless.
  static double WallClock();
};

}  // namespace engine
