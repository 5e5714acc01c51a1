#pragma once
// Stands in for a game state until its real behaviour is built: it only carries its name.
#include <string>

#include "framework/managers/game_manager.h"

class PlaceholderState : public QuarnelEngine::Scripts::Managers::GameManager::GameState {
 public:
  std::string name;

  void Enter(GameState* /*from*/) override {}
  void Exit(GameState* /*to*/) override {}
  void Tick() override {}
  std::string GetName() const override { return name; }
};
