/*
 * Checks how coins are counted, multiplied, picked up and brought back, with the managers and
 * coins driven directly in the headless scene. The score tests feed AddCoins and read the run's
 * coins, the banked total and the counter's text. The pickup test calls OnTriggerEnter itself, so
 * no physics step has to produce the contact. The tests of returning coins run frames and look
 * just before and just after the delay.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "finish_scene.h"
#include "game/finish/coin.h"
#include "game/finish/coin_controller.h"
#include "game/player/bump_controller.h"
#include "game/finish/score_manager.h"
#include "game/level/level_manager.h"

namespace {

using finish_test::FinishScene;

class ScoreTest : public FinishScene {
 protected:
  // FinishScene creates no ScoreManager, so the tests rely on Instance() to provide one; the
  // counter's text is attached by hand.
  ScoreTest() {
    score = ScoreManager::Instance();
    score->_currentLevelCoinText = engine.GetScene().CreateObject("CoinText")->AddComponent<engine::ui::Text>();
  }
  ScoreManager* score = nullptr;
};

TEST_F(ScoreTest, MultiplyingRoundsHalvesToEven) {
  struct Case {
    float income, levelMultiplier;
    int coins, multiplied;
  };
  // 1.5 x 3 = 4.5 goes down to 4 and 1.5 x 5 = 7.5 goes up to 8, both to the even neighbour;
  // rounding halves up would give 5 for the first. A level multiplier of 0 or -1 leaves income
  // times coins as it is, while 2 doubles 7 to 14.
  const Case cases[] = {
      {1.5f, 0, 3, 4}, {1.5f, 0, 5, 8}, {1.5f, 0, 7, 10}, {1, 0, 7, 7}, {1, 2, 7, 14}, {1.5f, -1, 5, 8}, {1.5f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    data->Income = c.income;
    score->SetCurrentLevelMultiplier(c.levelMultiplier);
    // All cases share one score manager, so coins left from the case before would add to this one.
    score->ResetCoins();
    score->AddCoins(c.coins);
    score->MultiplyCoins();
    EXPECT_EQ(score->GetCurrentCoin(), c.multiplied) << c.income << " x " << c.levelMultiplier << " x " << c.coins;
  }
}

TEST_F(ScoreTest, TheCounterShowsTheBankedCoinsPlusTheRunsCoins) {
  data->Coins = 120;
  for (int i = 0; i < 7; ++i) score->AddCoins(1);
  EXPECT_EQ(score->GetCurrentCoin(), 7);
  EXPECT_EQ(score->GetCoins(), 127);
  EXPECT_EQ(score->_currentLevelCoinText->text, "127");
  score->ResetCoins();
  EXPECT_EQ(score->_currentLevelCoinText->text, "120");
}

TEST_F(ScoreTest, ACoinCountsForThePlayerOnlyAndNotAfterABump) {
  auto* coin = engine.GetScene().CreateObject("Coin")->AddComponent<Coin>();
  // Two refusals come first, the wrong layer and then a bump, and the coin must stay active
  // through both for the last touch to count.
  coin->OnTriggerEnter(*Body("GameCube"));
  manager->IsBump = true;
  coin->OnTriggerEnter(*Body("Player"));
  EXPECT_EQ(score->GetCurrentCoin(), 0);
  EXPECT_TRUE(coin->GetSceneObject().IsActiveSelf());
  manager->IsBump = false;
  coin->OnTriggerEnter(*Body("Player"));
  EXPECT_EQ(score->GetCurrentCoin(), 1);
  EXPECT_FALSE(coin->GetSceneObject().IsActiveSelf());
}

TEST_F(ScoreTest, TheLevelsCoinsComeBackUprightAfterAWallIsPlaced) {
  LevelManager* level = LevelManager::Instance();
  auto* coin = engine.GetScene().CreateObject("Coin");
  coin->GetTransform().SetEulerAngles({0, 90, 0});
  coin->SetActive(false);
  level->Coin.emplace_back(coin);
  level->StartRoutine(level->SetCoin());
  // 1.55 s is 93 frames and the next 0.1 s is 6 more, so the coin must come back between frames 94
  // and 99.
  Seconds(1.55f);
  EXPECT_FALSE(coin->IsActiveSelf());
  Seconds(0.1f);
  EXPECT_TRUE(coin->IsActiveSelf());
  EXPECT_NEAR(glm::length(coin->GetTransform().GetEulerAngles()), 0, 1e-3f);
}

TEST_F(ScoreTest, AWatchedCoinReappearsWhenTheSensorBelowItTurnsClear) {
  auto* sensorObject = engine.GetScene().CreateObject("Sensor");
  auto* sensor = sensorObject->AddComponent<BumpController>();
  auto* coin = engine.GetScene().CreateObject("Coin");
  coin->GetTransform().SetEulerAngles({0, 45, 0});
  coin->SetActive(false);
  // Being a child of the sensor's object is the only link to the sensor that the test gives the
  // watcher.
  auto* watcher = engine.GetScene().CreateObject("CoinController", &sensorObject->GetTransform())->AddComponent<CoinController>();
  watcher->_coin = coin;
  // The stamp stands in for a contact just now: the coin must still be away after 24 frames and
  // back after 36.
  sensor->_triggerDate = BumpController::Now();
  Seconds(0.4f);
  EXPECT_FALSE(coin->IsActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(coin->IsActiveSelf());
  EXPECT_NEAR(glm::length(coin->GetTransform().GetEulerAngles()), 0, 1e-3f);
  // Taken while the sensor stays clear, it stays taken: shown again it would be taken again.
  coin->SetActive(false);
  Seconds(0.5f);
  EXPECT_FALSE(coin->IsActiveSelf());
}

}  // namespace
