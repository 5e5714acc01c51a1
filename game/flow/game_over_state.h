#pragma once
// The game-over screen: the run stops, the failed level is reported with the share of walls taken,
// and the restart returns to the menu without advancing the level.
#include <string>

#include "framework/managers/game_manager.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class GameOverState : public QuarnelEngine::Scripts::Managers::GameManager::GameState {
 public:
  engine::Ref<engine::ui::Text> GameOverText;
  engine::Ref<engine::ui::Button> RestartButton;

  void Enter(GameState* from) override;
  void Exit(GameState* to) override;
  void Tick() override {}
  std::string GetName() const override;

  void Restart();
};
