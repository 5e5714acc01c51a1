/*
 * Follows what the player sees during a run: coin pictures flying to the counter, and the bar
 * showing how far the level has come. HudTest builds the scene at level 2 with no banked coins,
 * adds a main camera and enters the run, so its tests begin in GameInProgress. They then change
 * the score or the wall counts, run frames and look at the interface. The last test uses FlowScene
 * directly because it has to set a switch on the player before the run begins.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "flow_scene.h"
#include "engine/ui/image.h"
#include "game/finish/coin_image.h"
#include "game/finish/progress_bar.h"

namespace {

using flow_test::FlowScene;

bool Shown(const engine::Component* state) { return state->GetSceneObject().IsActiveSelf(); }

class HudTest : public FlowScene {
 protected:
  void SetUp() override {
    Build(2, 0);
    auto* eye = engine.GetScene().CreateObject("MainCamera");
    eye->SetTag("MainCamera");
    // From here the camera has the world's origin in the middle of its view, so a coin left at the
    // origin is seen at (270, 480) on the 540 by 960 screen.
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>();
    manager->SwitchState("GameInProgress");
    engine.Step();
  }
  // A picture that has gone back to its pool is not found, so this gives only those in flight.
  std::vector<CoinImage*> Flying() { return engine.GetScene().FindAllOfType<CoinImage>(); }
  engine::Vec2 Centre(const engine::Component& c) const { return c.GetComponent<engine::ui::UiRect>()->ScreenRect().Center(); }
};

TEST_F(HudTest, ACollectedCoinFliesFromWhereItWasSeenToTheCounterAndGoesBackToItsPool) {
  auto* coin = engine.GetScene().CreateObject("Coin");
  // Passing the coin's object gives the flight its starting point; without it the coin is counted
  // but no picture is launched.
  score->AddCoins(1, coin);
  ASSERT_EQ(Flying().size(), 1u);
  CoinImage* image = Flying()[0];
  EXPECT_EQ(&image->GetTransform().GetParent()->GetSceneObject(), score->MainCanvas.Get());
  EXPECT_EQ(image->GetTransform().GetSiblingIndex(), 0u);
  EXPECT_NEAR(glm::length(Centre(*image) - engine::Vec2(270, 480)), 0, 0.5f);
  EXPECT_FLOAT_EQ(image->GetTransform().GetLocalScale().x, 0.75f);
  Seconds(0.5f);
  EXPECT_GT(image->GetTransform().GetLocalScale().x, 0.75f);
  Seconds(0.55f);
  EXPECT_TRUE(Flying().empty());
  // The pointer can still be read after the landing because the picture is pooled, not destroyed.
  EXPECT_NEAR(glm::length(Centre(*image) - Centre(*score->CoinPosition)), 0, 0.5f);
  const engine::Transform& icon = score->CoinPosition->GetTransform();
  EXPECT_GT(icon.GetLocalScale().x, 1.05f) << "the counter's icon pulses as the coin lands";
  Seconds(0.3f);
  EXPECT_NEAR(icon.GetLocalScale().x, 1, 0.01f);
  // The next coin reuses the same image.
  score->AddCoins(1, coin);
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_EQ(Flying()[0], image);
  EXPECT_EQ(score->_currentLevelCoinText->text, "2");
}

TEST_F(HudTest, CoinsCountedWithoutAPositionLaunchNothing) {
  score->AddCoins(3);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(score->_currentLevelCoinText->text, "3");
}

// The wall being dug is handed out as the run starts: the bar counts the walls behind it.
TEST_F(HudTest, TheProgressBarShowsTheLevelAndTheShareOfWallsBehind) {
  ProgressBar* bar = inProgress->_progressBar.Get();
  EXPECT_TRUE(bar->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(bar->_levelText->text, "2");
  level->_totalObstacles = 4;
  // The fill is (taken - 1) / 4, held at 1: the second wall gives 1 / 4 = 0.25, and the seventh
  // would give 6 / 4 but stays at 1.
  for (auto [taken, fill] : {std::pair{1, 0.0f}, {2, 0.25f}, {4, 0.75f}, {5, 1.0f}, {7, 1.0f}}) {
    level->_obstacleIndex = taken;
    engine.Step();
    EXPECT_FLOAT_EQ(bar->_progressImage->FillAmount(), fill) << taken;
  }
  manager->SwitchState("GameOver");
  EXPECT_EQ(bar->_progressImage->FillAmount(), 0);
}

TEST_F(FlowScene, ThePresentationSwitchKeepsTheProgressBarHiddenForTheRun) {
  Build(2, 0);
  player->CpiTest = true;
  manager->SwitchState("GameInProgress");
  engine.Step();
  EXPECT_TRUE(Shown(inProgress));
  // Only the bar is hidden; the panel around it still shows.
  EXPECT_FALSE(inProgress->_progressBar->GetSceneObject().IsActiveSelf());
}

}  // namespace
