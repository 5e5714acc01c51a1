#include "game/flow/win_state.h"

#include "engine/core/scene_object.h"
#include "engine/platform/analytics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/finish/score_manager.h"
#include "game/flow/number_format.h"
#include "game/level/level_manager.h"

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

namespace {

constexpr double kWinScore = 100.0;
constexpr int kCountUpFrames = 60;

}  // namespace

std::string WinState::GetName() const { return std::string(GameStateName::Win); }

void WinState::Enter(GameState* from) {
  // Entered again over itself (the finish line and a multiplier wall both end the run): the same win.
  if (from != this) _banked = false;
  manager->PauseGame();
  GetSceneObject().SetActive(true);
  const std::string level = std::to_string(DataManager::Instance()->Level);
  engine::analytics::GameFinished(true, kWinScore, level);
  // The level just completed: it advances only when a button is pressed.
  if (LevelComplate) LevelComplate->text = "LEVEL " + level + "\nCOMPLETED!";
  StartRoutine(FinishCoinCalculated());
}

void WinState::Exit(GameState* /*to*/) { GetSceneObject().SetActive(false); }

engine::Routine WinState::FinishCoinCalculated() {
  ScoreManager* score = ScoreManager::Instance();
  // The run's coins count up from 0 while the multiplier pops in, so that the count is seen even
  // when the multiplier is x1.0 and the multiplication adds nothing to count.
  engine::RoutineHandle runCoins;
  if (CoinText) {
    CoinText->text = "0";
    runCoins = StartRoutine(IncrementNumber(score->_currentLevelCoin));
  }
  if (MultiplyText) {
    MultiplyText->GetSceneObject().SetActive(true);
    MultiplyText->text = "x" + OneDecimal(score->Multiplier());
    co_await engine::Completion(engine::tweens::Scale(MultiplyText->GetTransform(), 1.0f, 0.8f));
  }
  if (CoinText) {
    engine::Transform& coin = CoinText->GetTransform();
    engine::tweens::Scale(coin, 1.2f, 0.5f).OnComplete(coin, [&coin] { engine::tweens::Scale(coin, 1.0f, 0.3f); });
  }
  co_await engine::Seconds(0.2f);
  if (runCoins) StopRoutine(runCoins);
  if (CoinText) CoinText->text = std::to_string(score->_currentLevelCoin);
  score->MultiplyCoins();
  StartRoutine(IncrementNumber(score->_currentLevelCoin));
  co_await engine::Seconds(2);
  ResetWinStateVeriables();
}

engine::Routine WinState::IncrementNumber(int lastValue) {
  if (!CoinText) co_return;
  long long i = ShownNumber(CoinText->text);
  long long difference = lastValue - i;
  while (i <= lastValue) {
    co_await engine::EndOfFrame();
    if (!CoinText) co_return;
    CoinText->text = std::to_string(i);
    long long step = 1;
    if (difference >= kCountUpFrames) {
      step = difference / kCountUpFrames;
    } else {
      difference = kCountUpFrames;
    }
    i += step;
  }
  CoinText->text = std::to_string(lastValue);
}

void WinState::ResetWinStateVeriables() {
  if (MultiplyText) {
    MultiplyText->color = engine::Color(231, 208, 23, 255) / 255.0f;
    MultiplyText->GetTransform().SetLocalScale(engine::Vec3(0));
    MultiplyText->GetSceneObject().SetActive(false);
  }
  if (NextLevelButton) NextLevelButton->GetSceneObject().SetActive(true);
}

void WinState::NextLevel() {
  Bank();
  manager->SwitchState(GameStateName::GameInProgress);
}

void WinState::GoLoadout() {
  Bank();
  manager->SwitchState(GameStateName::Loadout);
}

void WinState::Bank() {
  if (_banked) return;
  _banked = true;
  LevelManager::Instance()->NextLevel();
}

// The app may never come back from the background: the win is banked and saved now.
void WinState::OnAppPause(bool paused) {
  if (paused) Bank();
}

void WinState::OnAppQuit() { Bank(); }
