#pragma once
// The win screen: the run stops, the finished level is reported, and a timed sequence counts the
// run's coins up from 0 while it pops in the multiplier, multiplies the coins and counts the coin
// text up to them. Its buttons advance the level and either start the next run or go back to the
// menu. Quitting or pausing the app on this screen advances it as the menu button would, so a won
// level is never lost.
#include <string>

#include "engine/routines/routine.h"
#include "framework/managers/game_manager.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class WinState : public QuarnelEngine::Scripts::Managers::GameManager::GameState {
 public:
  engine::Ref<engine::ui::Button> NextLevelButton;
  engine::Ref<engine::ui::Button> GoLoadoutButton;
  engine::Ref<engine::ui::Text> LevelComplate;
  engine::Ref<engine::ui::Text> CoinText;
  engine::Ref<engine::ui::Text> MultiplyText;

  void Enter(GameState* from) override;
  void Exit(GameState* to) override;
  void Tick() override {}
  std::string GetName() const override;

  void NextLevel();
  void GoLoadout();
  // The multiplier hidden, the next-level button shown.
  void ResetWinStateVeriables();
  engine::Routine FinishCoinCalculated();
  // Climbs the coin text to `lastValue` in about 60 frames.
  engine::Routine IncrementNumber(int lastValue);

 protected:
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  // Advances the level and banks the run's coins, once per win.
  void Bank();
  bool _banked = false;
};
