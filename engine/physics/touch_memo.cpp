/*
 * Hashes, compares and sweeps the kept trigger answers.
 */
#include "engine/physics/touch_memo.h"

#include <functional>

#include "engine/physics/bullet_math.h"

namespace engine::physics {

std::size_t TouchMemo::KeyHash::operator()(const Key& key) const {
  const std::size_t a = std::hash<const void*>()(key.trigger), b = std::hash<const void*>()(key.other);
  return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

bool TouchMemo::Same(const Side& a, const Side& b) { return a.stamp == b.stamp && SameBits(a.pose, b.pose); }

// An entry survives only if Touching marked it since the previous sweep, so sweeping twice without
// queries between empties the memo.
void TouchMemo::DropUnused() {
  std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
  for (auto& [key, entry] : entries_) entry.used = false;
}

}  // namespace engine::physics
