/*
 * Holds the text names of the game states as compile-time constants, so that their users share one
 * spelling.
 */
#pragma once
#include <string_view>

namespace QuarnelEngine::Scripts::Variables {

struct GameStateName {
  static constexpr std::string_view GameInProgress = "GameInProgress";
  static constexpr std::string_view GameOver = "GameOver";
  static constexpr std::string_view Loadout = "Loadout";
  static constexpr std::string_view Win = "Win";
};

}  // namespace QuarnelEngine::Scripts::Variables
