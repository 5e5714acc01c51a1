#pragma once
// The run itself: entering it starts a run.
#include <string>

#include "framework/managers/game_manager.h"

class ProgressBar;

class GameInProgressState : public QuarnelEngine::Scripts::Managers::GameManager::GameState {
 public:
  engine::Ref<ProgressBar> _progressBar;

  void Enter(GameState* from) override;
  void Exit(GameState* to) override;
  void Tick() override {}
  std::string GetName() const override;

  // Available to the scene, for example as buttons.
  void GameOver();
  void Win();
};
