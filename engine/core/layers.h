#pragma once
// Layer names and numbers: the project's one table, given by the build (DIGDANCE_LAYERS in the top
// CMakeLists.txt), so that every scene and test sees the same numbers without defining them.
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or a number out of range.
  static std::string LayerToName(int layer);
};

}  // namespace engine
