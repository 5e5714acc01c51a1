#include "app/run.h"

#include "app/systems.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/scene/demo_scene.h"
#include "game/scene/game_scene.h"
#include "game/scene/props_demo_scene.h"
#include "game/scene/save_failure_notice_setup.h"
#include "game/scene/wall_demo_scene.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) { g_stopSignal = 1; }

nlohmann::json Summary(engine::Engine& engine, int frames) {
  nlohmann::json summary = {{"frames", frames}, {"seconds", engine.GetClock().time}};
  using QuarnelEngine::Scripts::Managers::GameManager;
  if (auto* gm = engine.GetScene().FindFirstOfType<GameManager>(); gm && gm->CurrentState)
    summary["state"] = gm->CurrentState->GetName();
  using QuarnelEngine::Scripts::Managers::DataManager;
  if (auto* data = engine.GetScene().FindFirstOfType<DataManager>()) {
    summary["level"] = data->Level;
    summary["coins"] = data->Coins;
  }
  return summary;
}

// The demo scene named on the command line (the options accept only known names).
void BuildDemo(engine::Engine& engine, const Options& options) {
  if (options.demo == "props")
    scene::BuildPropsDemoScene(engine.GetScene());
  else
    scene::BuildWallDemoScene(engine.GetScene(), options.dev);
}

// Ctrl-C or a kill ends a run the way a user quits, so the save is written.
void CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool KeepRunning(const engine::Engine& engine, const Options& options, int frames) {
  return !engine.QuitRequested() && !g_stopSignal && (options.frames < 0 || frames < options.frames);
}

// Quits, writes the preferences and prints the summary; `code` unless that or a file failed.
int Finish(engine::Engine& engine, int frames, int code) {
  engine.Quit();
  engine::Preferences::Save();
  const std::string line = Summary(engine, frames).dump() + "\n";
  if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "digdance: could not write the summary line (%s)\n", std::strerror(errno));
    return kExitFileNotWritten;
  }
  return code != 0 || engine::platform::FailedWrites().empty() ? code : kExitFileNotWritten;
}

int RunHeadless(const Options& options) {
  engine::EngineOptions eo;
  eo.headless = true;
  eo.fixedFrameTime = options.dt;
  eo.seeded = options.seed.has_value();
  eo.seed = options.seed.value_or(0);
  engine::Engine engine(eo);
  InstallSystems(engine, options);
  if (!options.demo.empty())
    BuildDemo(engine, options);
  else
    scene::BuildGameScene(engine.GetScene(), options.dev);

  CatchStopSignals();
  int frames = 0;
  while (KeepRunning(engine, options, frames)) {
    engine.Step();
    ++frames;
  }
  return Finish(engine, frames, 0);
}

// Real frame times, paced to the target frame rate; the scene is the game's with the demo objects.
int RunWindow(const Options& options) {
  engine::EngineOptions eo;
  eo.headless = false;
  eo.seeded = options.seed.has_value();
  eo.seed = options.seed.value_or(0);
  engine::Engine engine(eo);
  std::string error;
  auto window = engine::Window::Open(engine, {}, &error);
  if (!window) {
    std::fprintf(stderr, "digdance: %s\n", error.c_str());
    return 1;
  }
  engine::Window* shown = engine.AddSystem(std::move(window));
  InstallSystems(engine, options);
  if (!options.demo.empty()) {
    BuildDemo(engine, options);
  } else {
    scene::BuildGameScene(engine.GetScene(), options.dev);
    scene::BuildDemoScene(engine.GetScene());
  }
  scene::BuildSaveFailureNotice(engine.GetScene());

  CatchStopSignals();
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frames = 0;
  while (KeepRunning(engine, options, frames)) {
    const auto start = Clock::now();
    engine.Step(std::chrono::duration<float>(start - last).count());
    last = start;
    ++frames;
    if (const int fps = engine.GetTargetFrameRate(); fps > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
  }
  int code = 0;
  if (!options.screenshot.empty() && !shown->SaveScreenshot(options.screenshot)) {
    std::fprintf(stderr, "digdance: can't write the screenshot %s\n", options.screenshot.c_str());
    code = 1;
  }
  return Finish(engine, frames, code);
}

}  // namespace

int Run(const Options& options) {
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "digdance: --screenshot needs a window, not --headless\n");
    return 2;
  }
  if (!options.dataDir.empty()) engine::platform::SetPersistentDataPath(options.dataDir);
  if (options.headless) return RunHeadless(options);
  const int code = RunWindow(options);
  // After the engine and its systems are gone: SDL's last resources (its bus connection) go too.
  SDL_Quit();
  return code;
}

}  // namespace app
