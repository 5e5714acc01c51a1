#pragma once
// A game state that only carries its name and counts how often it was entered: a stand-in for the
// real states where a test needs the state machine but not the screens.
#include <string>

#include "framework/managers/game_manager.h"

class NamedState : public QuarnelEngine::Scripts::Managers::GameManager::GameState {
 public:
  std::string name;
  int entries = 0;

  void Enter(GameState* /*from*/) override { ++entries; }
  void Exit(GameState* /*to*/) override {}
  void Tick() override {}
  std::string GetName() const override { return name; }
};
