/*
 * Lets a test start the game from a chosen save, play it through taps or direct calls, and read
 * back its state, its save and its analytics lines. The constructor only prepares the data folder
 * and the screen; a test has to call Build before anything else, because the component pointers
 * are null until then. Build writes the save first and then loads the scene, managers before the
 * panels that are handed them. From there Seconds and Tap move time on, and State, Saved and
 * Reports look up the current result at each call.
 */
#pragma once
// The four state panels, the market, the game manager with the game's run steps and the managers
// they use, in a headless engine with scripted input and a data folder of its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/helpers/save_load_manager.h"
#include "game/finish/score_manager.h"
#include "game/flow/game_in_progress_state.h"
#include "game/flow/game_over_state.h"
#include "game/flow/game_run_steps.h"
#include "game/flow/loadout_state.h"
#include "game/flow/market.h"
#include "game/flow/win_state.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"
#include "game/player/ragdoll_controller.h"
#include "game/scene/market_setup.h"
#include "game/scene/state_panels.h"
#include "game/tools/button_tap.h"
#include "support/analytics_lines.h"
#include "support/temp_dir.h"

namespace flow_test {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameData;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::Helpers::SaveLoadManager;

class FlowScene : public ::testing::Test {
 protected:
  FlowScene() {
    // The path is set before Build saves anything, so a test's files land in its own temporary
    // folder.
    engine::platform::SetPersistentDataPath(dataDir.Path());
    engine::Screen::SetSize(540, 960);
  }

  // Starts the game from a save with this level and these banked coins.
  void Build(int savedLevel, int savedCoins) {
    // Fields other than the level and the coins keep GameData's defaults.
    GameData saved;
    saved.Level = savedLevel;
    saved.Coins = savedCoins;
    SaveLoadManager::Save(saved, "Quarnel.dat", SaveLoadManager::DefaultFolderName);
    engine.GetScene().Load([this](engine::Scene& s) {
      data = s.CreateObject("DataManager")->AddComponent<DataManager>();
      level = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
      score = s.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
      camera = s.CreateObject("WinCamera")->AddComponent<engine::VirtualCamera>();
      level->WinCamera = camera;
      auto* managerObject = s.CreateObject("GameManager");
      manager = managerObject->AddComponent<GameManager>();
      // The player character, its model first under it, carrying the ragdoll.
      player = s.CreateObject("Player")->AddComponent<PlayerCharacter>();
      auto* model = s.CreateObject("Model", &player->GetTransform());
      player->ZintarCharacter = model;
      ragdoll = model->AddComponent<RagdollController>();
      // The ragdoll gets a single body, the model's own, instead of a set of limbs.
      ragdoll->_rigidbodies.emplace_back(model->AddComponent<engine::Rigidbody>());
      manager->PlayerCharacter = player;
      managerObject->AddComponent<GameRunSteps>();
      auto* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      engine::Transform* ui = &canvas->GetTransform();
      loadout = scene::BuildLoadoutPanel(s, ui);
      // The market hangs under the loadout panel, so the panel has to be built first, and hiding
      // it takes the market out of view too.
      manager->Market = scene::BuildMarket(s, &loadout->GetTransform());
      inProgress = scene::BuildInProgressPanel(s, ui, *score);
      win = scene::BuildWinPanel(s, ui);
      gameOver = scene::BuildGameOverPanel(s, ui);
      // The list is filled once all four panels exist, so that a switch by name can find each of
      // them.
      manager->states = {loadout, inProgress, win, gameOver};
    });
  }

  // Frames are counted at 60 a second and rounded to the nearest one: 0.55 s gives 33. Without the
  // added half, a product slightly under a whole number would lose a frame.
  void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
  // Taps the button and lets the press and release through.
  void Tap(const engine::ui::Button& button) {
    // TapButton scripts the touch and returns the frames it needs, or 0 if the button cannot be
    // pressed. A failed ASSERT leaves only this helper; the calling test carries on after it.
    const int frames = TapButton(*input, button);
    ASSERT_GT(frames, 0) << button.GetSceneObject().GetName() << " cannot be pressed";
    engine.RunFrames(frames + 1);
  }
  std::string State() const { return manager->CurrentState->GetName(); }
  // A missing save reads as a default GameData, so a test cannot tell the two apart through this
  // call.
  GameData Saved() const { return SaveLoadManager::Load<GameData>("Quarnel.dat", SaveLoadManager::DefaultFolderName).value_or(GameData{}); }
  std::vector<nlohmann::json> Reports() const { return AnalyticsLines(dataDir.Path()); }

  // Members are built in this order and destroyed in reverse: the folder outlives the engine, and
  // the engine exists before the input system is added to it.
  TempDir dataDir;
  engine::Engine engine;
  // The engine owns the system; this pointer only borrows it, as the ones below borrow from the
  // scene.
  engine::ScriptedInput* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  DataManager* data = nullptr;
  LevelManager* level = nullptr;
  ScoreManager* score = nullptr;
  engine::VirtualCamera* camera = nullptr;
  GameManager* manager = nullptr;
  PlayerCharacter* player = nullptr;
  RagdollController* ragdoll = nullptr;
  LoadoutState* loadout = nullptr;
  GameInProgressState* inProgress = nullptr;
  WinState* win = nullptr;
  GameOverState* gameOver = nullptr;
};

}  // namespace flow_test
