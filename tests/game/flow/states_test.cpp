/*
 * Walks the game's states Loadout, GameInProgress, Win and GameOver in the FlowScene fixture and
 * checks what each panel shows, what is saved and which events are reported. A test calls Build
 * with a level and a number of banked coins first, then changes state with SwitchState or by
 * tapping a control, and lets time pass with Step or Seconds. Reports accumulate over a run, so
 * the start is entry 0 and the finish is entry 1. Coins picked up in a run live in the score until
 * a button on the Win panel banks them into the saved data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "flow_scene.h"

namespace {

using flow_test::FlowScene;

bool Shown(const engine::Component* state) { return state->GetSceneObject().IsActiveSelf(); }

TEST_F(FlowScene, TheGameOpensOnTheMenuWithTheLevelAndTheStartControl) {
  Build(3, 0);
  EXPECT_EQ(State(), "Loadout");
  EXPECT_TRUE(Shown(loadout));
  // One expectation covers three panels: it fails as soon as one of them is shown beside the menu.
  EXPECT_FALSE(Shown(inProgress) || Shown(win) || Shown(gameOver));
  EXPECT_EQ(loadout->LevelText->text, "LEVEL 3");
  EXPECT_EQ(loadout->StartText->text, "Tap to Start");
  EXPECT_TRUE(loadout->StartButton->IsEnabled());
  EXPECT_FALSE(loadout->InfiniteText->IsEnabled());
  EXPECT_EQ(camera->Priority, 9);
}

TEST_F(FlowScene, EveryFifthLevelShowsTheEndlessLabelInNormalMode) {
  Build(10, 0);
  // Level 10 is a multiple of five, so the label shows although the mode flag below stays false;
  // at level 3 it is hidden.
  EXPECT_TRUE(loadout->InfiniteText->IsEnabled());
  EXPECT_FALSE(loadout->_isInfinite);
}

TEST_F(FlowScene, TheModeSwitchChangesTheMenusLookAndTogglesBack) {
  Build(3, 0);
  engine.Step();
  // Kept before the first tap, because the second tap has to restore this very sprite.
  const auto normalSprite = loadout->InfiniteButton->sprite;
  Tap(*loadout->InfinitePanel->GetComponent<engine::ui::Button>());
  EXPECT_TRUE(loadout->_isInfinite);
  EXPECT_EQ(loadout->EndlessModeText->text, "NORMAL\nMODE");
  EXPECT_EQ(loadout->InfiniteButton->sprite, loadout->_imageList[1]);
  EXPECT_TRUE(loadout->InfiniteText->IsEnabled());
  // The label moves to y -125 while the level text is hidden, and goes back to -242 when the text
  // returns.
  EXPECT_EQ(loadout->InfiniteText->GetComponent<engine::ui::UiRect>()->position.y, -125);
  EXPECT_FALSE(loadout->LevelText->GetSceneObject().IsActiveSelf());
  Tap(*loadout->InfinitePanel->GetComponent<engine::ui::Button>());
  EXPECT_EQ(loadout->EndlessModeText->text, "ENDLESS\nMODE");
  EXPECT_EQ(loadout->InfiniteButton->sprite, normalSprite);
  EXPECT_FALSE(loadout->InfiniteText->IsEnabled());
  EXPECT_EQ(loadout->InfiniteText->GetComponent<engine::ui::UiRect>()->position.y, -242);
  EXPECT_TRUE(loadout->LevelText->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(loadout->InfinitePanel->IsActiveSelf());
}

TEST_F(FlowScene, AtLevelOneTheModeSwitchHidesWhenRefreshed) {
  Build(1, 0);
  loadout->RefreshInfiniteButton();
  EXPECT_FALSE(loadout->InfinitePanel->IsActiveSelf());
  EXPECT_EQ(loadout->LevelText->text, "LEVEL 1");
}

TEST_F(FlowScene, TheStartControlStartsARunAndReportsIt) {
  Build(3, 120);
  engine.Step();
  Tap(*loadout->StartButton);
  EXPECT_EQ(State(), "GameInProgress");
  EXPECT_TRUE(Shown(inProgress));
  EXPECT_FALSE(Shown(loadout));
  // The counter in a run shows the banked 120 coins, not the run's own, which start at 0.
  EXPECT_EQ(score->_currentLevelCoinText->text, "120");
  const auto reports = Reports();
  // An assertion that stops the test, since the next lines index the first report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["event"], "game_started");
  EXPECT_EQ(reports[0]["level"], "3");
}

// A run at level 3 with 120 banked coins and the income upgrade at 1.5 collects 5 coins and wins.
class WinTest : public FlowScene {
 protected:
  void SetUp() override {
    Build(3, 120);
    data->Income = 1.5f;
    manager->SwitchState("GameInProgress");
    // Coins are added after the switch because starting a run clears the run's coins; added
    // earlier they would not reach the Win panel.
    for (int i = 0; i < 5; ++i) score->AddCoins(1);
    manager->SwitchState("Win");
  }
  float MultiplierScale() const { return win->MultiplyText->GetTransform().GetLocalScale().x; }
};

// The checks follow one timeline. By 0.4 s the text has counted to 5 while the multiplier is still
// growing; at 0.9 s it has full size and the coins are still 5. By 1.1 s they are multiplied, 5 *
// 1.5 = 7.5, rounded to 8. At 2.9 s the button is still hidden, and at 3.1 s it has taken the
// multiplier's place.
TEST_F(WinTest, TheSequencePopsTheMultiplierCountsTheCoinsAndShowsTheNextLevelButton) {
  EXPECT_TRUE(Shown(win));
  EXPECT_FALSE(Shown(inProgress));
  EXPECT_EQ(win->LevelComplate->text, "LEVEL 3\nCOMPLETED!");
  EXPECT_EQ(win->CoinText->text, "0") << "the run's coins count up from 0";
  EXPECT_EQ(win->MultiplyText->text, "x1.5");
  EXPECT_TRUE(win->MultiplyText->GetSceneObject().IsActiveSelf());
  EXPECT_FALSE(win->NextLevelButton->GetSceneObject().IsActiveSelf());
  Seconds(0.4f);
  EXPECT_EQ(win->CoinText->text, "5");
  EXPECT_GT(MultiplierScale(), 0.2f);
  EXPECT_LT(MultiplierScale(), 1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(MultiplierScale(), 1);
  EXPECT_EQ(score->GetCurrentCoin(), 5);
  Seconds(0.2f);
  EXPECT_EQ(score->GetCurrentCoin(), 8);
  Seconds(1.8f);
  EXPECT_EQ(win->CoinText->text, "8");
  EXPECT_FALSE(win->NextLevelButton->GetSceneObject().IsActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(win->NextLevelButton->GetSceneObject().IsActiveSelf());
  EXPECT_FALSE(win->MultiplyText->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(MultiplierScale(), 0);
  // The division brings the channels from 0..255 to the 0..1 range in which the text keeps its
  // color.
  EXPECT_EQ(win->MultiplyText->color, engine::Color(231, 208, 23, 255) / 255.0f);

  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1]["event"], "game_finished");
  EXPECT_EQ(reports[1]["completed"], true);
  EXPECT_EQ(reports[1]["score"], 100.0);
  EXPECT_EQ(reports[1]["level"], "3");
  // A win carries no position; a game over does, under this key.
  EXPECT_FALSE(reports[1].contains("properties"));
}

TEST_F(WinTest, TheNextLevelButtonBanksTheCoinsOnceAndStartsTheNextRun) {
  // Past the end of the sequence, so the button is visible and the coins are already multiplied:
  // 120 + 8 = 128.
  Seconds(3.1f);
  Tap(*win->NextLevelButton);
  EXPECT_EQ(State(), "GameInProgress");
  EXPECT_EQ(data->Level, 4);
  EXPECT_EQ(data->Coins, 128);
  EXPECT_EQ(Saved().Level, 4);
  EXPECT_EQ(Saved().Coins, 128);
  // The next run clears the run's coins; the counter shows the banked ones.
  EXPECT_EQ(score->GetCurrentCoin(), 0);
  EXPECT_EQ(score->_currentLevelCoinText->text, "128");
  // The Win panel is gone after the first tap, so a second one finds nothing to press and cannot
  // bank the coins again.
  EXPECT_FALSE(TapButton(*input, *win->NextLevelButton));
}

TEST_F(WinTest, TheMenuButtonAdvancesTooAndAButtonPressedEarlyBanksTheCoinsAsTheyAre) {
  // Before the multiplication, which comes between 0.9 s and 1.1 s, so the plain 5 coins are
  // banked: 120 + 5 = 125.
  Seconds(0.5f);
  Tap(*win->GoLoadoutButton);
  EXPECT_EQ(State(), "Loadout");
  EXPECT_EQ(Saved().Level, 4);
  EXPECT_EQ(Saved().Coins, 125);
  EXPECT_EQ(loadout->LevelText->text, "LEVEL 4");
  // The sequence ended with the panel: nothing is multiplied later.
  Seconds(3);
  EXPECT_EQ(data->Coins, 125);
}

TEST_F(FlowScene, TheMenuStopsTheRunTurnsTheModelBackAndClearsTheBumpBeforeTheRagdoll) {
  Build(3, 0);
  manager->SwitchState("GameInProgress");
  auto* body = ragdoll->_rigidbodies[0].Get();
  ragdoll->ActivateRagdoll(true);
  manager->IsBump = true;
  manager->SwitchState("GameOver");
  // Turned half round by hand, so the angles near 0 at the end can only come from the menu turning
  // the model back.
  player->ZintarCharacter->GetTransform().SetEulerAngles({0, 180, 0});
  manager->SwitchState("Loadout");
  // A kinematic body is not moved by forces, so the ragdoll is off again.
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(manager->IsBump);
  Seconds(1.5f);
  // No lose routine followed, and the model faces the run again.
  EXPECT_EQ(State(), "Loadout");
  EXPECT_NEAR(glm::length(player->ZintarCharacter->GetTransform().GetEulerAngles()), 0, 1e-3f);
}

TEST_F(FlowScene, TheCountUpClimbsInSixtiethsOfTheGain) {
  Build(1, 0);
  manager->SwitchState("Win");
  // Lets the Win panel's own sequence finish, as it writes to the same text as the routines
  // started below.
  Seconds(3.1f);
  struct Case {
    int shown, last, frames, firstStep;
  };
  // The step is the gain divided by 60 in whole numbers, but at least 1: 600 climbs by 10 and 61
  // by 1. Reaching the number takes gain / step frames, and one more ends the routine, hence 61
  // and 62. A lower target is written at once, without a frame.
  const Case cases[] = {{0, 59, 60, 1}, {0, 600, 61, 10}, {0, 61, 62, 1}, {0, 0, 1, 0}, {50, 20, 0, 0}};
  for (const Case& c : cases) {
    win->CoinText->text = std::to_string(c.shown);
    const engine::RoutineHandle counting = win->StartRoutine(win->IncrementNumber(c.last));
    std::vector<std::string> texts{win->CoinText->text};
    // The longest case needs 62 frames; the limit of 100 makes a routine that never ends fail the
    // test instead of hanging it.
    for (int frame = 0; frame < 100 && engine.Routines().IsRunning(counting); ++frame) {
      engine.Step();
      texts.push_back(win->CoinText->text);
    }
    EXPECT_EQ(texts.back(), std::to_string(c.last)) << c.last;
    EXPECT_EQ(static_cast<int>(texts.size()) - 1, c.frames) << c.last;
    // The last two cases leave fewer than two frames to compare, so their step is not checked.
    if (texts.size() > 2) {
      EXPECT_EQ(std::stoi(texts[2]) - std::stoi(texts[1]), c.firstStep) << c.last;
    }
  }
}

TEST_F(FlowScene, GameOverReportsTheShareOfWallsAndRestartsWithoutAdvancing) {
  Build(3, 120);
  manager->SwitchState("GameInProgress");
  score->AddCoins(4);
  // Set by hand in mid-run: one wall out of four gives the score 1 / 4 = 0.25.
  level->_totalObstacles = 4;
  level->_obstacleIndex = 1;
  manager->SwitchState("GameOver");
  EXPECT_TRUE(Shown(gameOver));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1]["event"], "game_finished");
  EXPECT_EQ(reports[1]["completed"], false);
  EXPECT_DOUBLE_EQ(reports[1]["score"].get<double>(), 0.25);
  EXPECT_EQ(reports[1]["level"], "3");
  // With where the character fell.
  const engine::Vec3 fell = player->GetTransform().GetPosition();
  EXPECT_DOUBLE_EQ(reports[1]["properties"]["PosX"].get<double>(), fell.x);
  EXPECT_DOUBLE_EQ(reports[1]["properties"]["PosZ"].get<double>(), fell.z);
  engine.Step();
  Tap(*gameOver->RestartButton);
  EXPECT_EQ(State(), "Loadout");
  EXPECT_EQ(loadout->LevelText->text, "LEVEL 3");
  // The 4 coins of the lost run are not banked.
  EXPECT_EQ(data->Coins, 120);
  EXPECT_EQ(Saved().Level, 3);
  EXPECT_EQ(Saved().Coins, 120);
}

}  // namespace
