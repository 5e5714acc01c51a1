#include "engine/engine/engine.h"

#include <chrono>

#include "engine/core/random.h"
#include "engine/routines/routine.h"
#include "engine/routines/timed_calls.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {
// 2026-01-01 00:00:00 UTC.
constexpr double kHeadlessWallClockStart = 1767225600.0;
}

Engine::Engine(EngineOptions options)
    : options_(options),
      routines_(std::make_unique<RoutineScheduler>()),
      timers_(std::make_unique<TimedCalls>()),
      tweens_(std::make_unique<TweenManager>()) {
  clock_.simulatedWallClock = options_.headless;
  // Headless, the wall clock starts at a fixed instant, so that a run does not depend on when it ran.
  clock_.wallClockStart = options_.headless ? kHeadlessWallClockStart
                                            : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (options_.seeded) Random::Seed(options_.seed);
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
  // The scene goes first, while the services its components' handlers use still exist.
  scene_.reset();
  // Systems go in the reverse of their start, so that each goes while those it may use still run:
  // the window, which stops SDL's video and events, after the sound whose device opens meanwhile.
  while (!systems_.empty()) systems_.pop_back();
}

void Engine::OnComponentDeactivated(const Component& component) { routines_->StopAll(component); }

void Engine::OnComponentTornDown(const Component& component) {
  routines_->StopAll(component);
  timers_->CancelAll(component);
}

void Engine::Step() { Step(options_.fixedFrameTime); }

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !QuitRequested(); ++i) Step();
}

}  // namespace engine
