#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/helpers/save_load_manager.h"
#include "game/finish/coin.h"
#include "game/finish/finish_wall.h"
#include "game/finish/score_manager.h"
#include "game/flow/game_in_progress_state.h"
#include "game/flow/game_over_state.h"
#include "game/flow/loadout_state.h"
#include "game/flow/win_state.h"
#include "game/level/level_manager.h"
#include "game/tools/button_tap.h"
#include "support/analytics_lines.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameData;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::Helpers::SaveLoadManager;

// The authored game, played headless through its buttons. Off to the side of the track stand a
// body on the player's layer, a coin and a multiplier wall that the body is walked through.
class RunFlowTest : public ::testing::Test {
 protected:
  RunFlowTest() {
    manager = GameManager::Instance();
    input = game.Engine().GetSystem<engine::ScriptedInput>();
    body = Place("Body", {100, 0, -4}, false);
    body->SetLayer(engine::Layers::NameToLayer("Player"));
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Place("Coin", {100, 0, -2}, true)->AddComponent<Coin>();
    Place("MultiplierWall", {100, 0, 0}, true)->AddComponent<FinishWall>();
    game.Engine().Step();
  }

  engine::SceneObject* Place(const char* name, engine::Vec3 position, bool trigger) {
    auto* o = game.Scene().CreateObject(name);
    o->GetTransform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vec3(0.5f));
    box->SetIsTrigger(trigger);
    return o;
  }
  template <class State>
  State* Find(std::string_view name) const { return dynamic_cast<State*>(manager->FindState(name)); }
  std::string State() const { return manager->CurrentState->GetName(); }
  void Tap(const engine::ui::Button& button) {
    ASSERT_TRUE(TapButton(*input, button)) << button.GetSceneObject().GetName() << " cannot be pressed";
    game.Engine().RunFrames(3);
  }
  // Walks the body forward along z, a little each frame.
  void Walk(float toZ) {
    for (int frame = 0; frame < 240 && body->GetTransform().GetPosition().z < toZ; ++frame) {
      body->GetTransform().SetPosition(body->GetTransform().GetPosition() + engine::Vec3(0, 0, 0.05f));
      game.Engine().Step();
    }
  }
  std::optional<GameData> Saved() const { return SaveLoadManager::Load<GameData>("Quarnel.dat", SaveLoadManager::DefaultFolderName); }
  std::vector<nlohmann::json> Reports() const { return AnalyticsLines(game.DataDir()); }

  HeadlessGame game;
  GameManager* manager = nullptr;
  engine::ScriptedInput* input = nullptr;
  engine::SceneObject* body = nullptr;
};

TEST_F(RunFlowTest, FromTheStartButtonToTheWinScreenAndOnToTheNextLevel) {
  ASSERT_EQ(State(), "Loadout");
  Tap(*Find<LoadoutState>("Loadout")->StartButton);
  ASSERT_EQ(State(), "GameInProgress");
  Walk(0.1f);
  ASSERT_EQ(State(), "Win");
  EXPECT_EQ(ScoreManager::Instance()->_currentLevelCoinText->text, "1");
  auto* win = Find<WinState>("Win");
  EXPECT_FALSE(TapButton(*input, *win->NextLevelButton));
  game.Engine().RunFrames(190);
  EXPECT_EQ(win->CoinText->text, "1");
  // As the finish line leaves it: the next level is played through the run camera again.
  LevelManager::Instance()->WinCamera->Priority = 11;
  Tap(*win->NextLevelButton);
  EXPECT_EQ(LevelManager::Instance()->WinCamera->Priority, 9);

  EXPECT_EQ(State(), "GameInProgress");
  EXPECT_EQ(DataManager::Instance()->Level, 2);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->Level, 2);
  EXPECT_EQ(Saved()->Coins, 1);
  EXPECT_EQ(ScoreManager::Instance()->_currentLevelCoinText->text, "1");
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0]["event"], "game_started");
  EXPECT_EQ(reports[0]["level"], "1");
  EXPECT_EQ(reports[1]["event"], "game_finished");
  EXPECT_EQ(reports[1]["completed"], true);
  EXPECT_EQ(reports[1]["level"], "1");
  EXPECT_EQ(reports[2]["event"], "game_started");
  EXPECT_EQ(reports[2]["level"], "2");
}

TEST_F(RunFlowTest, FromTheStartButtonToGameOverAndBackToTheMenu) {
  Tap(*Find<LoadoutState>("Loadout")->StartButton);
  Walk(-1.5f);
  EXPECT_EQ(ScoreManager::Instance()->_currentLevelCoinText->text, "1");
  Find<GameInProgressState>("GameInProgress")->GameOver();
  ASSERT_EQ(State(), "GameOver");
  game.Engine().RunFrames(2);
  Tap(*Find<GameOverState>("GameOver")->RestartButton);

  EXPECT_EQ(State(), "Loadout");
  EXPECT_EQ(Find<LoadoutState>("Loadout")->LevelText->text, "LEVEL 1");
  EXPECT_EQ(DataManager::Instance()->Coins, 0);
  EXPECT_FALSE(Saved());
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1]["event"], "game_finished");
  EXPECT_EQ(reports[1]["completed"], false);
  EXPECT_TRUE(reports[1]["score"].is_number());
  // Quitting saves the untouched progress.
  game.Engine().Quit();
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->Level, 1);
  EXPECT_EQ(Saved()->Coins, 0);
}

TEST_F(RunFlowTest, TheNextLevelButtonShowsOnlyOnceTheCoinsOfEachWinAreIn) {
  Tap(*Find<LoadoutState>("Loadout")->StartButton);
  auto* win = Find<WinState>("Win");
  for (int run = 1; run <= 2; ++run) {
    body->GetTransform().SetPosition({100, 0, -4});
    game.Engine().Step();
    Walk(0.1f);
    ASSERT_EQ(State(), "Win") << "run " << run;
    EXPECT_FALSE(TapButton(*input, *win->NextLevelButton)) << "run " << run << ": shown before the coin sequence ends";
    game.Engine().RunFrames(190);
    Tap(*win->NextLevelButton);
    ASSERT_EQ(State(), "GameInProgress");
  }
}

TEST_F(RunFlowTest, TheMenuOffersEndlessModeFromLevelTwo) {
  auto* menu = Find<LoadoutState>("Loadout");
  EXPECT_FALSE(menu->InfinitePanel->IsActiveSelf());
  Tap(*menu->StartButton);
  Walk(0.1f);
  ASSERT_EQ(State(), "Win");
  game.Engine().RunFrames(190);
  Tap(*Find<WinState>("Win")->GoLoadoutButton);
  ASSERT_EQ(State(), "Loadout");
  EXPECT_TRUE(menu->InfinitePanel->IsActiveSelf());
}

TEST_F(RunFlowTest, ADragOnTheGameOverScreenDigsNothingAndHidesTheEraseBar) {
  LevelManager* level = LevelManager::Instance();
  Tap(*Find<LoadoutState>("Loadout")->StartButton);
  game.Engine().RunFrames(input->Drag(0, {200, 500}, {340, 500}, 8));
  const std::size_t dug = level->BlockTouchPoints.size();
  ASSERT_GT(dug, 0u);
  ASSERT_TRUE(level->BackGroundBar->GetSceneObject().IsActiveInHierarchy());

  Find<GameInProgressState>("GameInProgress")->GameOver();
  game.Engine().RunFrames(input->Drag(0, {200, 300}, {340, 300}, 8));
  EXPECT_EQ(level->BlockTouchPoints.size(), dug);
  EXPECT_FALSE(level->BackGroundBar->GetSceneObject().IsActiveInHierarchy());
  EXPECT_FALSE(level->EraseBar->GetSceneObject().IsActiveInHierarchy());
}

}  // namespace
