#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/input/haptics.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/helpers/save_load_manager.h"
#include "framework/pooling/die.h"
#include "game/finish/coin.h"
#include "game/finish/finish_wall.h"
#include "game/finish/score_manager.h"
#include "game/flow/game_in_progress_state.h"
#include "game/flow/game_over_state.h"
#include "game/flow/loadout_state.h"
#include "game/flow/win_state.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"
#include "game/player/strike_view.h"
#include "game/tools/button_tap.h"
#include "game/wall/dig_budget.h"
#include "support/analytics_lines.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Helpers::AutoMover;
using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameData;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::Helpers::SaveLoadManager;

class RecordingHaptics : public engine::Haptics {
 public:
  void Play(float strength, float seconds) override { pulses.push_back({strength, seconds}); }
  std::vector<std::pair<float, float>> pulses;
};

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
    const int frames = TapButton(*input, button);
    ASSERT_GT(frames, 0) << button.GetSceneObject().GetName() << " cannot be pressed";
    game.Engine().RunFrames(frames + 1);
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
  void Start() { Tap(*Find<LoadoutState>("Loadout")->StartButton); }
  // Steps until `done` holds, at most a minute of play; false if it never did.
  template <class Done>
  bool RunUntil(Done done) {
    for (int frame = 0; frame < 3600; ++frame) {
      if (done()) return true;
      game.Engine().Step();
    }
    return done();
  }
  // Obstacle groups on the road, not on their way out.
  std::vector<engine::SceneObject*> Walls() {
    std::vector<engine::SceneObject*> walls;
    for (Die* root : game.Scene().FindAllOfType<Die>())
      if (!root->GetSceneObject().IsDestroying()) walls.push_back(&root->GetSceneObject());
    return walls;
  }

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
  const DigBudget* budget = DigBudget::Instance();
  Tap(*Find<LoadoutState>("Loadout")->StartButton);
  game.Engine().RunFrames(input->Drag(0, {200, 500}, {340, 500}, 8));
  const std::size_t dug = budget->BlockTouchPoints.size();
  ASSERT_GT(dug, 0u);
  ASSERT_TRUE(budget->BackGroundBar->GetSceneObject().IsActiveInHierarchy());

  Find<GameInProgressState>("GameInProgress")->GameOver();
  game.Engine().RunFrames(input->Drag(0, {200, 300}, {340, 300}, 8));
  EXPECT_EQ(budget->BlockTouchPoints.size(), dug);
  EXPECT_FALSE(budget->BackGroundBar->GetSceneObject().IsActiveInHierarchy());
  EXPECT_FALSE(budget->EraseBar->GetSceneObject().IsActiveInHierarchy());
}

// Nothing dug: the first wall strikes the character.
TEST_F(RunFlowTest, AStrikeStaysInViewUntilTheGameOverPanel) {
  auto* haptics = game.Engine().AddSystem(std::make_unique<RecordingHaptics>());
  Start();
  ASSERT_TRUE(RunUntil([&] { return manager->IsBump; })) << "the wall never struck";
  auto* strike = game.Scene().FindFirstOfType<StrikeView>();
  ASSERT_TRUE(strike && strike->IsShowing());
  EXPECT_EQ(haptics->pulses.size(), 1u);
  auto* brain = engine::Camera::Main()->GetComponent<engine::CameraBrain>();
  EXPECT_TRUE(brain->IsShaking());

  ASSERT_EQ(Walls().size(), 1u);
  engine::Transform& wall = Walls().front()->GetTransform();
  const float struckAt = wall.GetPosition().z;
  ASSERT_TRUE(RunUntil([&] { return State() == "GameOver"; }));
  // The wall stood where it hit, well in front of the camera, while the body fell.
  EXPECT_NEAR(wall.GetPosition().z, struckAt, 1e-4f);
  EXPECT_GT(wall.GetPosition().z, brain->GetTransform().GetPosition().z + 2);
  for (AutoMover* mover : game.Scene().FindAllOfType<AutoMover>()) EXPECT_EQ(mover->Speed, 0) << mover->GetSceneObject().GetName();
  EXPECT_FALSE(brain->IsShaking());
  EXPECT_EQ(haptics->pulses.size(), 1u) << "one pulse per strike";

  // Analytics: the fallen body, not the character's object, which stays where the run put it.
  const nlohmann::json report = AnalyticsLines(game.DataDir()).back();
  ASSERT_EQ(report["event"], "game_finished");
  const auto& fell = report["properties"];
  const engine::Vec3 standing = manager->PlayerCharacter->GetTransform().GetPosition();
  // The slim limbs fall a few centimetres back from the wall that stopped where it struck.
  EXPECT_GT(std::abs(fell["PosZ"].get<double>() - standing.z) + std::abs(fell["PosX"].get<double>() - standing.x), 0.05);
}

// A finger that comes down on Restart's place before the game-over panel is seen (a touch-up while
// the body falls, or just as the panel appears) does not restart when it lifts; a tap on the shown
// panel does.
TEST_F(RunFlowTest, OnlyATapOnTheShownGameOverPanelRestarts) {
  const engine::ui::Button& restart = *Find<GameOverState>("GameOver")->RestartButton;
  const engine::Vec2 onRestart = restart.GetComponent<engine::ui::UiRect>()->ScreenRect().Center();
  Start();
  ASSERT_TRUE(RunUntil([&] { return manager->IsBump; })) << "the wall never struck";
  input->TouchDown(0, onRestart);
  ASSERT_TRUE(RunUntil([&] { return State() == "GameOver"; }));
  input->TouchUp(0, 5);
  game.Engine().RunFrames(10);
  EXPECT_EQ(State(), "GameOver") << "a finger down before the panel showed restarted";
  Tap(restart);
  ASSERT_EQ(State(), "Loadout");

  // Down in the frame after the one that first drew the panel: it began before the panel was seen.
  Start();
  ASSERT_TRUE(RunUntil([&] { return State() == "GameOver"; }));
  input->Tap(0, onRestart);
  game.Engine().RunFrames(10);
  EXPECT_EQ(State(), "GameOver") << "a finger down as the panel showed restarted";
  Tap(restart);
  EXPECT_EQ(State(), "Loadout");
}

TEST_F(RunFlowTest, ARestartAfterAFailStartsOnAnEmptyRoad) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return State() == "GameOver"; }));
  // Leave the old run as long on the road as a player reading the panel would.
  game.Engine().RunFrames(300);
  ASSERT_FALSE(Walls().empty());
  Tap(*Find<GameOverState>("GameOver")->RestartButton);
  EXPECT_TRUE(Walls().empty()) << "a wall of the old run is still on the road";
  EXPECT_TRUE(manager->ShadowCharacter) << "the shadow figure went with the old walls";

  Start();
  ASSERT_EQ(Walls().size(), 1u);
  // The new run's first wall is the one the shadow figure rides.
  EXPECT_TRUE(manager->ShadowCharacter->GetTransform().IsChildOf(Walls().front()->GetTransform()));
}

TEST_F(RunFlowTest, AnAppPutAwayMidRunStandsStillAndSavesAndGoesOnWhenBack) {
  Start();
  game.Engine().RunFrames(120);
  ASSERT_EQ(Walls().size(), 1u);
  engine::Transform& wall = Walls().front()->GetTransform();
  const float z = wall.GetPosition().z;
  const double time = game.Engine().GetClock().time;

  game.Engine().SetPaused(true, engine::PauseReason::Minimised);
  EXPECT_TRUE(Saved()) << "pausing writes the save";
  game.Engine().SetPaused(true, engine::PauseReason::Unfocused);
  game.Engine().RunFrames(60 * 30);
  EXPECT_EQ(wall.GetPosition().z, z);
  EXPECT_EQ(game.Engine().GetClock().time, time);
  EXPECT_EQ(State(), "GameInProgress");
  // Restored but still not the window in use: still paused.
  game.Engine().SetPaused(false, engine::PauseReason::Minimised);
  game.Engine().RunFrames(10);
  EXPECT_EQ(wall.GetPosition().z, z);

  game.Engine().SetPaused(false, engine::PauseReason::Unfocused);
  game.Engine().RunFrames(10);
  EXPECT_LT(wall.GetPosition().z, z);
  EXPECT_GT(game.Engine().GetClock().time, time);
}

// The scene's stand-in for reaching the finish: the in-progress state's win.
class WinScreenTest : public RunFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WinScreenTest, LeavingTheAppOnTheWinScreenKeepsTheWinOnce) {
  const bool quit = GetParam();
  Start();
  game.Engine().RunFrames(30);
  ScoreManager::Instance()->_currentLevelCoin = 7;
  Find<GameInProgressState>("GameInProgress")->Win();
  game.Engine().RunFrames(240);
  ASSERT_EQ(State(), "Win");
  if (quit)
    game.Engine().Quit();
  else
    game.Engine().SetPaused(true);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->Level, 2);
  EXPECT_EQ(Saved()->Coins, 7);
  if (quit) return;

  // Back on the win screen, the button goes on from the banked win without banking it again.
  game.Engine().SetPaused(false);
  game.Engine().SetPaused(true);
  game.Engine().SetPaused(false);
  Tap(*Find<WinState>("Win")->GoLoadoutButton);
  ASSERT_EQ(State(), "Loadout");
  EXPECT_EQ(DataManager::Instance()->Level, 2);
  EXPECT_EQ(DataManager::Instance()->Coins, 7);
}

INSTANTIATE_TEST_SUITE_P(QuitOrPause, WinScreenTest, ::testing::Bool(), [](const auto& info) { return info.param ? "Quit" : "Pause"; });

}  // namespace
