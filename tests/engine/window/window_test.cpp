#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/window/window.h"

namespace {

class PauseRecorder : public engine::Component {
 public:
  std::vector<bool> pauses;

 protected:
  void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

// The offscreen driver gives a real window and GL context without a display.
TEST(WindowLifecycleTest, MinimisingPausesTheAppAndRestoringResumesIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  engine::Engine engine;
  std::string error;
  auto opened = engine::Window::Open(engine, {}, &error);
  if (!opened) GTEST_SKIP() << "no offscreen GL window here: " << error;
  engine.AddSystem(std::move(opened));
  auto* recorder = engine.GetScene().CreateObject("Recorder")->AddComponent<PauseRecorder>();
  engine.Step();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  engine.Step();
  EXPECT_EQ(recorder->pauses, std::vector<bool>{true});
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  engine.Step();
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
}

}  // namespace
