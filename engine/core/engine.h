#pragma once
// The engine: one scene, its clock, routines, timed calls, tweens and the platform systems
// (input, physics, rendering) that plug into the frame. frame.cpp states the frame's order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class RoutineScheduler;
class TimedCalls;
class TweenManager;

// A platform system plugs into fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}
  // One fixed step: advance the simulation, then deliver its events.
  virtual void PhysicsStep(float /*step*/) {}
  virtual void Render() {}
};

struct EngineOptions {
  bool headless = true;
  float fixedFrameTime = 1.0f / 60.0f;  // the frame time used headless
  std::uint64_t seed = 0;
  bool seeded = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running; there is one at a time.
  static Engine& Current();
  static bool Exists();

  const EngineOptions& Options() const { return options_; }
  Scene& GetScene() { return *scene_; }
  Clock& GetClock() { return clock_; }
  RoutineScheduler& Routines() { return *routines_; }
  TimedCalls& Timers() { return *timers_; }
  TweenManager& Tweens() { return *tweens_; }

  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // One frame. Without an argument: the fixed frame time headless, else the given real duration.
  void Step();
  void Step(float frameTime);
  void RunFrames(int count);

  // Application.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int GetTargetFrameRate() const { return targetFrameRate_; }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Runs the quit handlers once (the game saves there).
  void Quit();
  void SetPaused(bool paused);

 private:
  EngineOptions options_;
  Clock clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimedCalls> timers_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unique_ptr<Scene> scene_;  // last: it goes first, while the services above still exist
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
  bool quitHandled_ = false;
  bool paused_ = false;
};

}  // namespace engine
