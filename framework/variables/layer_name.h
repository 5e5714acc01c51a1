#pragma once
#include <string_view>

namespace QuarnelEngine::Scripts::Variables {

// Layer numbers are looked up by these names each time they are compared.
struct LayerName {
  static constexpr std::string_view GameCube = "GameCube";
  static constexpr std::string_view GameCubeFalling = "GameCubeFalling";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Spawner = "Spawner";
  static constexpr std::string_view Gap = "Gap";
};

}  // namespace QuarnelEngine::Scripts::Variables
