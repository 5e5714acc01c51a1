#pragma once
// The wall objects that the pass detection recognises, by their exact names.
#include <string_view>

namespace player {

inline constexpr std::string_view kEdgeObjectName = "EdgeVisual";
inline constexpr std::string_view kWallObjectName = "DestructableTerrain";

}  // namespace player
