/*
 * Parses the build's layer list once, on the first lookup, into a fixed table indexed by layer
 * number that serves lookups both ways. A malformed entry is logged and skipped; the rest still
 * count.
 */
#include "engine/core/layers.h"

#include <array>
#include <charconv>

#include "engine/core/log.h"

namespace engine {
namespace {

using Table = std::array<std::string, Layers::kCount>;

// "number=name,number=name,..."
Table Parse(std::string_view list) {
  // The other names start empty; an entry for 0 replaces this one.
  Table table{"Default"};
  while (!list.empty()) {
    const std::string_view entry = list.substr(0, list.find(','));
    // The extra one drops the comma, which the last entry may lack, hence the min.
    list.remove_prefix(std::min(list.size(), entry.size() + 1));
    const auto equals = entry.find('=');
    int layer = -1;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + std::min(equals, entry.size()), layer);
    // The number must run right up to the equals sign: "3x=Foo" is refused because parsing stops
    // at the x.
    if (equals == std::string_view::npos || error != std::errc() || end != entry.data() + equals || layer < 0 ||
        layer >= Layers::kCount) {
      Log::Error("Layers: \"" + std::string(entry) + "\" is not number=name with a number below 32");
      continue;
    }
    table[static_cast<std::size_t>(layer)] = std::string(entry.substr(equals + 1));
  }
  return table;
}

const Table& ProjectTable() {
  static const Table table = Parse(DIGDANCE_LAYERS);
  return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  const Table& table = ProjectTable();
  // Skipping unnamed layers makes an empty name give -1. If two layers share a name, the lower
  // number wins.
  for (int i = 0; i < kCount; ++i)
    if (!table[static_cast<std::size_t>(i)].empty() && table[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? ProjectTable()[static_cast<std::size_t>(layer)] : std::string();
}

}  // namespace engine
