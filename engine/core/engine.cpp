/*
 * Builds and tears down the single running engine, which g_current points to for its lifetime, and
 * passes quit and pause on to the scene. The frame itself is run by Step(float).
 */
#include "engine/core/engine.h"

#include <cassert>
#include <chrono>

#include "engine/core/random.h"
#include "engine/routines/routine.h"
#include "engine/routines/timed_calls.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// 2026-01-01 00:00:00 UTC.
constexpr double kHeadlessWallClockStart = 1767225600.0;
}

Engine::Engine(EngineOptions options)
    : options_(options),
      routines_(std::make_unique<RoutineScheduler>()),
      timers_(std::make_unique<TimedCalls>()),
      tweens_(std::make_unique<TweenManager>()) {
  assert(!g_current && "Only one engine runs at a time: destroy the previous one first");
  // Set before the scene is built, so Current() already answers during its construction.
  g_current = this;
  clock_.simulatedWallClock = options_.headless;
  // Headless, the wall clock starts at a fixed instant, so that a run does not depend on when it ran.
  clock_.wallClockStart = options_.headless ? kHeadlessWallClockStart
                                            : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (options_.seeded) Random::Seed(options_.seed);
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
  // The scene goes while the systems and Current() are still there for its teardown; the pointer
  // is cleared last.
  scene_.reset();
  systems_.clear();
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "No engine is running: create an engine::Engine first");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::Step() { Step(options_.fixedFrameTime); }

void Engine::RunFrames(int count) {
  // A quit requested during a frame lets that frame finish and stops the next. The quit handlers
  // are not run here; that takes a call to Quit.
  for (int i = 0; i < count && !quitRequested_; ++i) Step();
}

void Engine::Quit() {
  if (quitHandled_) return;
  // Marked first, so a handler that calls Quit again returns at once instead of broadcasting
  // twice.
  quitHandled_ = true;
  scene_->BroadcastAppQuit();
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->BroadcastAppPause(paused);
}

}  // namespace engine
