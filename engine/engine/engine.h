#pragma once
// The engine: the runtime (scene, clock, platform systems) plus the routines, timed calls and
// tweens that it drives through the frame. frame.cpp states the frame's order.
#include <cstdint>
#include <memory>

#include "engine/core/runtime.h"

namespace engine {

class RoutineScheduler;
class TimedCalls;
class TweenManager;

struct EngineOptions {
  bool headless = true;
  float fixedFrameTime = 1.0f / 60.0f;  // the frame time used headless
  std::uint64_t seed = 0;
  bool seeded = false;
};

class Engine final : public Runtime {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine() override;

  // The engine that is running; there is one at a time.
  static Engine& Current() { return static_cast<Engine&>(Runtime::Current()); }

  const EngineOptions& Options() const { return options_; }
  RoutineScheduler& Routines() { return *routines_; }
  TweenManager& Tweens() { return *tweens_; }

  // One frame. Without an argument: the fixed frame time headless, else the given real duration.
  void Step();
  void Step(float frameTime);
  void RunFrames(int count);

 private:
  void OnComponentDeactivated(const Component& component) override;
  void OnComponentTornDown(const Component& component) override;

  EngineOptions options_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimedCalls> timers_;
  std::unique_ptr<TweenManager> tweens_;
};

}  // namespace engine
