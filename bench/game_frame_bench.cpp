// A frame of the authored game headless: every manager, the three figures, physics and the
// built-in player, while a level runs and while a finger digs (one stroke step a frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/options.h"
#include "app/systems.h"
#include "engine/engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "framework/managers/game_manager.h"
#include "game/scene/game_scene.h"

namespace {

class Game {
 public:
  Game() {
    char folder[] = "/tmp/digdance-bench-XXXXXX";
    dir_ = mkdtemp(folder);
    engine::platform::SetPersistentDataPath(dir_);
    engine::Preferences::Reload();
    engine_ = std::make_unique<engine::Engine>();
    app::Options options;
    options.headless = true;
    app::InstallSystems(*engine_, options);
    scene::BuildGameScene(engine_->GetScene());
    player_ = std::make_unique<app::Autoplayer>(app::Autoplay::Win, *engine_->GetSystem<engine::ScriptedInput>());
  }
  ~Game() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }

  void Step() {
    player_->BeforeFrame(engine_->GetScene());
    engine_->Step();
  }
  bool Running() const {
    auto* gm = QuarnelEngine::Scripts::Managers::GameManager::Instance();
    return gm->IsGameInProgress();
  }
  // Touch 0 is down this frame: the built-in player is digging.
  static bool Digging() { return engine::Input::TouchCount() > 0; }

 private:
  std::string dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::Autoplayer> player_;
};

void GameFrame_Running(benchmark::State& state) {
  Game game;
  while (!game.Running()) game.Step();
  for (auto _ : state) game.Step();
}
BENCHMARK(GameFrame_Running)->Name("GameFrame/Running")->Unit(benchmark::kMicrosecond);

// Only the frames with the finger on a wall are timed; the frames between walls run untimed.
void GameFrame_Digging(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    state.PauseTiming();
    while (!game.Digging()) game.Step();
    state.ResumeTiming();
    game.Step();
  }
}
BENCHMARK(GameFrame_Digging)->Name("GameFrame/Digging")->Unit(benchmark::kMicrosecond);

}  // namespace
