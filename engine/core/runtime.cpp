/*
 * Registers the one running engine in a file-local pointer for Current(), and passes quit and
 * pause changes on to the scene.
 */
#include "engine/core/runtime.h"

#include "engine/core/engine_assert.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() {
  ENGINE_ASSERT(!g_current, "Only one engine runs at a time: destroy the previous one first");
  g_current = this;
}

Runtime::~Runtime() { g_current = nullptr; }

Runtime& Runtime::Current() {
  ENGINE_ASSERT(g_current, "No engine is running: create an engine::Engine first");
  return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

void Runtime::Quit() {
  if (quitHandled_) return;
  // Set before the broadcast, so a quit handler that calls Quit() again returns at once.
  quitHandled_ = true;
  scene_->BroadcastAppQuit();
}

void Runtime::SetPaused(bool paused, PauseReason reason) {
  const bool was = IsPaused();
  const auto bit = static_cast<unsigned>(reason);
  pauseReasons_ = paused ? pauseReasons_ | bit : pauseReasons_ & ~bit;
  // With Background and Unfocused both set the bits are 1 | 8 = 9; clearing Unfocused leaves 1,
  // still paused, so nothing is announced.
  if (IsPaused() == was) return;
  for (auto& s : systems_) s->OnAppPause(!was);
  scene_->BroadcastAppPause(!was);
}

}  // namespace engine
