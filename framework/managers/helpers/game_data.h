#pragma once
// The player's progress as one record: what the save file holds.
#include <optional>

#include "framework/managers/helpers/string_list.h"

namespace QuarnelEngine::Scripts::Managers {

struct GameData {
  int Version = 1;  // always 1, never read back
  int Level = 1;
  int Coins = 0;
  int HighScore = 0;
  int MaxStackCount = 3;
  int FirstCubeValue = 2;
  float Income = 1.0f;
  std::optional<StringList> UnlockedPlayers;

  bool operator==(const GameData&) const = default;
};

}  // namespace QuarnelEngine::Scripts::Managers
