#include "app/run.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/autoplay.h"
#include "app/build_version.h"
#include "app/page_share.h"
#include "app/replay_file.h"
#include "app/replay_recorder.h"
#include "app/run_record.h"
#include "app/systems.h"
#include "engine/audio/deferred_audio.h"
#include "engine/core/log.h"
#include "engine/engine/engine.h"
#include "engine/input/input_frame.h"
#include "engine/input/replayed_input.h"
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
#include "game/demo/dance_demo_scene.h"
#include "game/demo/demo_scene.h"
#include "game/scene/game_scene.h"
#include "game/demo/props_demo_scene.h"
#include "game/scene/save_failure_notice_setup.h"
#include "game/demo/wall_demo_scene.h"

namespace app {
namespace {

// Scenes without a game manager (the demos) are paced to this.
constexpr int kDefaultFrameRate = 60;
constexpr int kExitReplayDiverged = 5;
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
  // A replay plays `replay`'s frames; a recorder takes every frame for the files in `recordTo`.
  Session(engine::Engine& engine, const Options& options, const Replay* replay = nullptr,
          std::unique_ptr<ReplayRecorder> recorder = nullptr, std::vector<std::filesystem::path> recordTo = {})
      : engine_(engine), options_(options), replay_(replay), recorder_(std::move(recorder)), recordTo_(std::move(recordTo)) {
    InstallSystems(engine, options);
    if (replay_) replayInput_ = engine.GetSystem<engine::ReplayedInput>();
    if (options.demo == "wall")
      demo::BuildWallDemoScene(engine.GetScene(), options.dev);
    else if (options.demo == "props")
      demo::BuildPropsDemoScene(engine.GetScene());
    else if (options.demo == "render")
      demo::BuildDemoScene(engine.GetScene());
    else if (options.demo == "dance")
      demo::BuildDanceDemoScene(engine.GetScene());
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
           (options_.runs < 0 || record_.Won() + record_.Lost() < options_.runs) &&
           (!replay_ || Replayed() < replay_->frames.size());
  }

  // One frame of `frameTime` seconds (the fixed time headless when negative).
  void Step(float frameTime) {
    if (replay_) {
      const ReplayFrame& f = replay_->frames[Replayed()];
      replayPaused_ = f.pause >= 0 ? f.pause == 1 : replayPaused_;
      replayInput_->SetNext(replay_->inputs[f.input], f.screenWidth, f.screenHeight, replayPaused_);
      frameTime = f.dt;
    }
    // A recorded window run steps by whole microseconds, which its record keeps in a few bytes.
    if (recorder_ && frameTime >= 0 && !options_.fixedStep)
      frameTime = StepOfMicros(static_cast<std::uint32_t>(std::lround(frameTime * 1e6)));
    // The built-in player waits with the game while the app is paused.
    if (player_ && !engine_.IsPaused()) player_->BeforeFrame(engine_.GetScene());
    if (frameTime < 0)
      engine_.Step();
    else
      engine_.Step(frameTime);
    record_.Observe(engine_.GetScene());
    if (recorder_ || replay_) Witness();
    ++frames_;
  }

  // Whether a won level shows and the record holds the whole run, so that it can be shared.
  bool CanShare() const { return recorder_ && !recorder_->Cut() && record_.OnWinScreen(); }
  // The record of the run so far, closing with the summary once the run has ended; empty unless
  // it can be shared.
  std::string ShareableRecord() {
    if (!CanShare()) return {};
    return recorder_->Encode(summary_ ? &*summary_ : nullptr);
  }

  // The time step of the frame a window replay plays next.
  float NextReplayedStep() const { return replay_->frames[Replayed()].dt; }

  // Quits, writes the preferences and prints the summary; `code` unless that or a file failed.
  int Finish(int code) {
    engine_.Quit();
    engine::Preferences::Save();
    const nlohmann::json& summary = summary_.emplace(Summary());
    for (const auto& path : recordTo_) recorder_->Write(path, summary);
    if (replay_ && CheckReplayEnd(summary) && code == 0) code = kExitReplayDiverged;
    const std::string line = summary.dump() + "\n";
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

  std::size_t Replayed() const { return static_cast<std::size_t>(frames_); }

  // After each frame: the record takes it, a replay checks it against the recording.
  void Witness() {
    const std::uint64_t digest = record_.FrameDigest(engine_.GetScene());
    if (recorder_) recorder_->AddFrame(engine_.GetClock().deltaTime, engine::CurrentInputFrame(), engine_.IsPaused(), digest);
    if (replay_ && !diverged_ && static_cast<std::uint8_t>(digest) != replay_->frames[Replayed()].probe) {
      diverged_ = true;
      std::fprintf(stderr, "digdance: the replay diverges from its recording at frame %d (recorded by build %s, this is %s)\n",
                   frames_ + 1, replay_->version.c_str(), BuildVersion());
    }
  }

  // True when the replay ended unlike its recording. A replay stopped early says so and compares nothing.
  bool CheckReplayEnd(const nlohmann::json& summary) {
    if (Replayed() < replay_->frames.size()) {
      std::fprintf(stderr, "digdance: the replay was stopped at frame %d of %zu\n", frames_, replay_->frames.size());
      return false;
    }
    if (!diverged_ && replay_->summary && replay_->summary->value("hash", "") != summary.value("hash", "")) {
      diverged_ = true;
      std::fprintf(stderr, "digdance: the replay ends with hash %s, its recording with %s\n", summary.value("hash", "").c_str(),
                   replay_->summary->value("hash", "").c_str());
    }
    return diverged_;
  }

  engine::Engine& engine_;
  const Options& options_;
  const Replay* replay_;
  engine::ReplayedInput* replayInput_ = nullptr;
  bool replayPaused_ = false;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::vector<std::filesystem::path> recordTo_;
  bool diverged_ = false;
  std::unique_ptr<Autoplayer> player_;
  RunRecord record_;
  int frames_ = 0;
  std::optional<nlohmann::json> summary_;  // once the run has ended
};

// Where a run's record goes: --record's file, and for a window run (not a replay) the data folder's
// last-run.ddr. A recorded run's wall clock is advanced with its frames, so a replay repeats it.
std::vector<std::filesystem::path> RecordFiles(const Options& options) {
  std::vector<std::filesystem::path> files;
  if (!options.replay.empty()) return files;
  if (!options.record.empty()) files.emplace_back(options.record);
  if (!options.headless) files.push_back(engine::platform::PersistentDataPath() / "last-run.ddr");
  return files;
}

// The clock a replay or a recorded run keeps, and the recorder that takes the run's frames.
std::unique_ptr<ReplayRecorder> PrepareClock(engine::Engine& engine, const Options& options, const Replay* replay) {
  engine::Clock& clock = engine.GetClock();
  if (replay) {
    clock.simulatedWallClock = true;
    clock.wallClockStart = replay->wallClockStart;
    return nullptr;
  }
  if (RecordFiles(options).empty()) return nullptr;
  clock.simulatedWallClock = true;
  return std::make_unique<ReplayRecorder>(options, *options.seed, clock.wallClockStart);
}

int RunHeadless(const Options& options, const Replay* replay) {
  engine::Engine engine(EngineOptionsFor(options));
  engine.SetFramesSeen(false);
  Session session(engine, options, replay, PrepareClock(engine, options, replay), RecordFiles(options));
  while (session.KeepRunning()) session.Step(-1);
  return session.Finish(0);
}

// What a window run uses, on the heap: a browser's frame loop outlives the stack of RunWindow.
struct WindowRun {
  WindowRun(const Options& o, const Replay* r)
      : options(o), replayed(r ? std::optional<Replay>(*r) : std::nullopt), engine(EngineOptionsFor(options)) {}
  const Options options;
  // A copy: the caller's replay lives on its stack, which the browser's frame loop outlives.
  const std::optional<Replay> replayed;
  const Replay* replay = replayed ? &*replayed : nullptr;
  engine::Engine engine;
  engine::Window* shown = nullptr;
  engine::DeferredAudio* audio = nullptr;  // opened once the first frame is shown
  bool firstFrameShown = false;
  std::unique_ptr<Session> session;  // goes before the engine
  std::chrono::steady_clock::time_point last;
};

// Real frame times, paced to the target frame rate; or the fixed step of --dt, unpaced.
int RunWindow(const Options& options, const Replay* replay) {
  auto run = std::make_shared<WindowRun>(options, replay);
  std::string error;
  auto window = engine::Window::Open(run->engine, {}, &error);
  if (!window) {
    std::fprintf(stderr, "digdance: %s\n", error.c_str());
    return 1;
  }
  run->shown = run->engine.AddSystem(std::move(window));
  // A fixed step keeps the wall clock in step with the simulated time, as headless.
  if (options.fixedStep) run->engine.GetClock().simulatedWallClock = true;
  run->session = std::make_unique<Session>(run->engine, run->options, run->replay, PrepareClock(run->engine, run->options, run->replay),
                                           RecordFiles(run->options));
  run->audio = run->engine.GetSystem<engine::DeferredAudio>();
  scene::BuildSaveFailureNotice(run->engine.GetScene());
  // The page may share a won run as a link; a replay is not the player's run to share.
  if (!run->replay) {
    Session* session = run->session.get();
    OfferRunToPage([session] { return session->CanShare(); }, [session] { return session->ShareableRecord(); });
  }

  using Clock = std::chrono::steady_clock;
  run->last = Clock::now();
  auto frame = [run]() {
    Session& session = *run->session;
    if (!session.KeepRunning()) return false;
    const auto start = Clock::now();
    // A replay keeps its recorded steps and shows them at --speed.
    const double replayStep = run->replay ? session.NextReplayedStep() : 0;
    session.Step(run->options.fixedStep ? run->options.dt : std::chrono::duration<float>(start - run->last).count());
    if (!run->firstFrameShown) {
      run->firstFrameShown = true;
      engine::Log::Info("window: first frame shown");
      if (run->audio) run->audio->Open();
    }
    if (run->replay) {
      engine::platform::PaceFrame(start, std::chrono::duration<double>(replayStep / run->options.speed));
      return true;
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
    code = run->session->Finish(code);
    // The session goes with the frame loop: what it leaves to share stays with the page.
    if (!run->replay) {
      auto last = std::make_shared<const std::string>(run->session->ShareableRecord());
      OfferRunToPage([last] { return !last->empty(); }, [last] { return *last; });
    }
    return code;
  };
  return engine::platform::RunFrameLoop(frame, finish);
}

// Headless or in a window, from the options.
int RunWith(const Options& options, const Replay* replay) {
  if (options.headless) return RunHeadless(options, replay);
  const int code = RunWindow(options, replay);
  // After the engine and its systems are gone: SDL's last resources (its bus connection) go too.
  SDL_Quit();
  return code;
}

// A replay plays in a temporary data folder holding the save and preferences it started from, so
// the player's own files are neither read nor written.
int RunReplay(Options options) {
  const auto file = engine::platform::ReadSmallFile(options.replay, kMaxReplayFileBytes);
  Replay replay;
  std::string error;
  if (file.status != engine::platform::SmallFile::Status::Read)
    error = file.status == engine::platform::SmallFile::Status::Absent ? "there is no such file" : file.problem;
  else if (DecodeReplay(file.bytes, replay, error))
    ApplyGameFlags(replay.flags, options, error);
  if (!error.empty()) {
    std::fprintf(stderr, "digdance: can't replay %s: %s\n", options.replay.c_str(), error.c_str());
    return 2;
  }
  std::error_code ec;
  std::string folder = (std::filesystem::temp_directory_path(ec) / "digdance-replay-XXXXXX").string();
  if (ec || !mkdtemp(folder.data())) {
    std::fprintf(stderr, "digdance: can't make a folder to replay in (%s)\n", std::strerror(errno));
    return 3;
  }
  engine::platform::SetPersistentDataPath(folder);
  if (replay.save) engine::platform::WriteFileAtomically(SaveFilePath(), *replay.save);
  if (replay.preferences) engine::platform::WriteFileAtomically(engine::Preferences::FilePath(), *replay.preferences);
  const int code = RunWith(options, &replay);
  std::filesystem::remove_all(folder, ec);
  return code;
}

}  // namespace

int Run(Options options) {
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "digdance: --screenshot needs a window, not --headless\n");
    return 2;
  }
  // From here on a stop ends the run the way a user quits, however early it comes.
  CatchStopSignals();
  // A replay plays in a folder of its own.
  if (!options.replay.empty()) return RunReplay(options);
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
  // A recorded run draws its seed here, so that the record can name it.
  if (!options.seed && (!options.headless || !options.record.empty())) options.seed = std::random_device{}();
  return RunWith(options, nullptr);
}

}  // namespace app
