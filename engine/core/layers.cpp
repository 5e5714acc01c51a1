#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> table{"Default"};
  return table;
}
}  // namespace

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Table()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  const auto& table = Table();
  for (int i = 0; i < kCount; ++i)
    if (!table[static_cast<std::size_t>(i)].empty() && table[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? Table()[static_cast<std::size_t>(layer)] : std::string();
}

}  // namespace engine
