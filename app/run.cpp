#include "app/run.h"

#include "app/systems.h"

#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/scene/game_scene.h"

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

int RunHeadless(const Options& options) {
  engine::EngineOptions eo;
  eo.headless = true;
  eo.fixedFrameTime = options.dt;
  eo.seeded = options.seed.has_value();
  eo.seed = options.seed.value_or(0);
  engine::Engine engine(eo);
  InstallSystems(engine, options);
  scene::BuildGameScene(engine.GetScene());

  // Ctrl-C or a kill ends a soak run the way a user quits, so the save is written.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  int frames = 0;
  while (!engine.QuitRequested() && !g_stopSignal && (options.frames < 0 || frames < options.frames)) {
    engine.Step();
    ++frames;
  }
  engine.Quit();
  engine::Preferences::Save();
  std::printf("%s\n", Summary(engine, frames).dump().c_str());
  return 0;
}

}  // namespace

int Run(const Options& options) {
  if (!options.dataDir.empty()) engine::platform::SetPersistentDataPath(options.dataDir);
  if (options.headless) return RunHeadless(options);
  std::fprintf(stderr, "digdance: the window is not built yet; run with --headless\n");
  return 2;
}

}  // namespace app
