#include "app/run.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/autoplay.h"
#include "app/run_record.h"
#include "app/systems.h"
#include "engine/audio/deferred_audio.h"
#include "engine/core/log.h"
#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/files.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/preferences.h"
#include "engine/window/window.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/flow/loadout_state.h"
#include "game/level/level_manager.h"
#include "game/scene/dance_demo_scene.h"
#include "game/scene/demo_scene.h"
#include "game/scene/game_scene.h"
#include "game/scene/props_demo_scene.h"
#include "game/scene/save_failure_notice_setup.h"
#include "game/scene/wall_demo_scene.h"

namespace app {
namespace {

// Scenes without a game manager (the demos) are paced to this.
constexpr int kDefaultFrameRate = 60;
// A paused app only watches for its return.
constexpr int kPausedFrameRate = 15;

volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) { g_stopSignal = 1; }

// Ctrl-C, a kill or a closed terminal ends a run the way a user quits, so the save is written.
void CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGHUP, OnStopSignal);
}

engine::EngineOptions EngineOptionsFor(const Options& options) {
  engine::EngineOptions eo;
  eo.headless = options.headless;
  eo.fixedFrameTime = options.dt;
  eo.seeded = options.seed.has_value();
  eo.seed = options.seed.value_or(0);
  return eo;
}

// The scene, the built-in player and the record of the runs, around one engine.
class Session {
 public:
  Session(engine::Engine& engine, const Options& options) : engine_(engine), options_(options) {
    InstallSystems(engine, options);
    if (options.demo == "wall")
      scene::BuildWallDemoScene(engine.GetScene(), options.dev);
    else if (options.demo == "props")
      scene::BuildPropsDemoScene(engine.GetScene());
    else if (options.demo == "render")
      scene::BuildDemoScene(engine.GetScene());
    else if (options.demo == "dance")
      scene::BuildDanceDemoScene(engine.GetScene());
    else
      scene::BuildGameScene(engine.GetScene(), options.dev);
    if (options.startLevel > 0) StartAtLevel(options.startLevel);
    if (options.autoplay != Autoplay::Off)
      if (auto* input = engine.GetSystem<engine::ScriptedInput>())
        player_ = std::make_unique<Autoplayer>(options.autoplay, *input, options.seed.value_or(0));
  }

  bool KeepRunning() const {
    return !engine_.QuitRequested() && !g_stopSignal && (options_.frames < 0 || frames_ < options_.frames) &&
           (options_.levels < 0 || record_.Won() < options_.levels) &&
           (options_.runs < 0 || record_.Won() + record_.Lost() < options_.runs);
  }

  // One frame of `frameTime` seconds (the fixed time headless when negative).
  void Step(float frameTime) {
    // The built-in player waits with the game while the app is paused.
    if (player_ && !engine_.IsPaused()) player_->BeforeFrame(engine_.GetScene());
    if (frameTime < 0)
      engine_.Step();
    else
      engine_.Step(frameTime);
    record_.Observe(engine_.GetScene());
    ++frames_;
  }

  // Quits, writes the preferences and prints the summary; `code` unless that or a file failed.
  int Finish(int code) {
    engine_.Quit();
    engine::Preferences::Save();
    const std::string line = Summary().dump() + "\n";
    if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "digdance: could not write the summary line (%s)\n", std::strerror(errno));
      return kExitFileNotWritten;
    }
    return code != 0 || engine::platform::FailedWrites().empty() ? code : kExitFileNotWritten;
  }

 private:
  // The save's level replaced and written before the first frame, as if the player had got there:
  // the menu, which reloads the save each time it opens, then stays on it.
  void StartAtLevel(int level) {
    engine::Scene& scene = engine_.GetScene();
    auto* data = scene.FindFirstOfType<QuarnelEngine::Scripts::Managers::DataManager>();
    auto* levels = scene.FindFirstOfType<LevelManager>();
    if (!data || !levels) return;
    data->Level = level;
    data->SaveData();
    levels->_currentLevel = level;
    if (auto* loadout = scene.FindFirstOfType<LoadoutState>()) loadout->LoadLevel();
  }

  nlohmann::json Summary() {
    engine::Scene& scene = engine_.GetScene();
    nlohmann::json summary = {{"frames", frames_}, {"seconds", engine_.GetClock().time}};
    using QuarnelEngine::Scripts::Managers::GameManager;
    if (auto* gm = scene.FindFirstOfType<GameManager>(); gm && gm->CurrentState) summary["state"] = gm->CurrentState->GetName();
    using QuarnelEngine::Scripts::Managers::DataManager;
    if (auto* data = scene.FindFirstOfType<DataManager>()) {
      summary["level"] = data->Level;
      summary["coins"] = data->Coins;
    }
    record_.Summarise(scene, summary);
    return summary;
  }

  engine::Engine& engine_;
  const Options& options_;
  std::unique_ptr<Autoplayer> player_;
  RunRecord record_;
  int frames_ = 0;
};

int RunHeadless(const Options& options) {
  engine::Engine engine(EngineOptionsFor(options));
  Session session(engine, options);
  while (session.KeepRunning()) session.Step(-1);
  return session.Finish(0);
}

// What a window run uses, on the heap: a browser's frame loop outlives the stack of RunWindow.
struct WindowRun {
  explicit WindowRun(const Options& o) : options(o), engine(EngineOptionsFor(options)) {}
  const Options options;
  engine::Engine engine;
  engine::Window* shown = nullptr;
  engine::DeferredAudio* audio = nullptr;  // opened once the first frame is shown
  bool firstFrameShown = false;
  std::unique_ptr<Session> session;  // goes before the engine
  std::chrono::steady_clock::time_point last;
};

// Real frame times, paced to the target frame rate; or the fixed step of --dt, unpaced.
int RunWindow(const Options& options) {
  auto run = std::make_shared<WindowRun>(options);
  std::string error;
  auto window = engine::Window::Open(run->engine, {}, &error);
  if (!window) {
    std::fprintf(stderr, "digdance: %s\n", error.c_str());
    return 1;
  }
  run->shown = run->engine.AddSystem(std::move(window));
  // A fixed step keeps the wall clock in step with the simulated time, as headless.
  if (options.fixedStep) run->engine.GetClock().simulatedWallClock = true;
  run->session = std::make_unique<Session>(run->engine, run->options);
  run->audio = run->engine.GetSystem<engine::DeferredAudio>();
  scene::BuildSaveFailureNotice(run->engine.GetScene());

  using Clock = std::chrono::steady_clock;
  run->last = Clock::now();
  auto frame = [run]() {
    Session& session = *run->session;
    if (!session.KeepRunning()) return false;
    const auto start = Clock::now();
    session.Step(run->options.fixedStep ? run->options.dt : std::chrono::duration<float>(start - run->last).count());
    if (!run->firstFrameShown) {
      run->firstFrameShown = true;
      engine::Log::Info("window: first frame shown");
      if (run->audio) run->audio->Open();
    }
    if (run->options.fixedStep) return true;
    run->last = start;
    const int target = run->engine.GetTargetFrameRate() > 0 ? run->engine.GetTargetFrameRate() : kDefaultFrameRate;
    const int fps = run->engine.IsPaused() ? kPausedFrameRate : target;
    engine::platform::PaceFrame(start, fps);
    return true;
  };
  auto finish = [run]() {
    int code = 0;
    const std::string& screenshot = run->options.screenshot;
    if (!screenshot.empty() && !run->shown->SaveScreenshot(screenshot)) {
      std::fprintf(stderr, "digdance: can't write the screenshot %s\n", screenshot.c_str());
      code = 1;
    }
    return run->session->Finish(code);
  };
  return engine::platform::RunFrameLoop(frame, finish);
}

}  // namespace

int Run(const Options& options) {
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "digdance: --screenshot needs a window, not --headless\n");
    return 2;
  }
  // From here on a stop ends the run the way a user quits, however early it comes.
  CatchStopSignals();
  if (!options.dataDir.empty()) engine::platform::SetPersistentDataPath(options.dataDir);
  const engine::platform::DataFolderLock lock(engine::platform::PersistentDataPath());
  using LockStatus = engine::platform::DataFolderLock::Status;
  // A second instance would write its own progress back over the first one's: it does not start.
  if (lock.GetStatus() == LockStatus::InUse) {
    std::fprintf(stderr, "digdance: the data folder %s is in use by %s (another digdance); quit that one, or pass another --data-dir\n",
                 engine::platform::PersistentDataPath().c_str(), lock.Holder().c_str());
    return kExitDataFolderInUse;
  }
  // The writes of this run fail as well then, and say so.
  if (lock.GetStatus() == LockStatus::Unusable)
    std::fprintf(stderr, "digdance: the data folder %s could not be locked (%s)\n", engine::platform::PersistentDataPath().c_str(), lock.Problem().c_str());
  if (options.headless) return RunHeadless(options);
  const int code = RunWindow(options);
  // After the engine and its systems are gone: SDL's last resources (its bus connection) go too.
  SDL_Quit();
  return code;
}

}  // namespace app
