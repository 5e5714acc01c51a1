#pragma once
// GameData as an [MS-NRBF] stream: the record of class QuarnelEngine.Scripts.Managers.GameData
// with its unlocked names as the base library's generic list of strings.
#include <optional>
#include <string>
#include <string_view>

#include "framework/managers/helpers/game_data.h"

namespace QuarnelEngine::Scripts::Managers::Helpers {

// The library record's display name for our code.
inline constexpr std::string_view kGameDataLibrary = "DigDance, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kGameDataClass = "QuarnelEngine.Scripts.Managers.GameData";
inline constexpr std::string_view kStringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

std::string EncodeGameData(const GameData& data);

struct GameDataDecoding {
  std::optional<GameData> data;
  std::string error;  // why there is no data
};

// Accepts any well-formed stream with the same content (any ids, record order, shared strings,
// null runs, library name); anything else gives an error and no data.
GameDataDecoding DecodeGameData(std::string_view bytes);

}  // namespace QuarnelEngine::Scripts::Managers::Helpers
