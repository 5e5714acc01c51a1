/*
 * Posts SDL window events to a real window and checks that the engine pauses and resumes with
 * them. Events are queued first and judged only after the next engine step. A recorder component
 * notes each pause callback, so a repeated or missing call shows up as well as a wrong final
 * state.
 */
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
TEST(WindowLifecycleTest, LeavingTheWindowPausesTheAppAndComingBackResumesIt) {
  // Both variables must be set before the window opens, because SDL picks its driver when video is
  // initialised.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  engine::Engine engine;
  std::string error;
  auto opened = engine::Window::Open(engine, {}, &error);
  if (!opened) GTEST_SKIP() << "no offscreen GL window here: " << error;
  engine.AddSystem(std::move(opened));
  auto* recorder = engine.GetScene().CreateObject("Recorder")->AddComponent<PauseRecorder>();
  engine.Step();
  const struct {
    SDL_WindowEventID away, back;
  } ways[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
              {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
              {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}};
  for (const auto& way : ways) {
    recorder->pauses.clear();
    PushWindowEvent(way.away);
    engine.Step();
    EXPECT_TRUE(engine.IsPaused()) << way.away;
    PushWindowEvent(way.back);
    engine.Step();
    EXPECT_FALSE(engine.IsPaused()) << way.back;
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false})) << way.away;
  }
  // Minimised and then left: back only once both are undone.
  recorder->pauses.clear();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  engine.Step();
  EXPECT_TRUE(engine.IsPaused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine.Step();
  EXPECT_FALSE(engine.IsPaused());
  // Two reasons to pause arrived, yet one pause was recorded: the second reason adds no callback,
  // and the restore in between causes no early resume.
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
}

}  // namespace
