#pragma once
// Layer names and numbers, in one table that the scene fills in.
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static void Define(int layer, std::string name);
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
};

}  // namespace engine
