#include "engine/physics/touch_memo.h"

#include <bit>
#include <functional>

namespace engine::physics {

std::size_t TouchMemo::KeyHash::operator()(const Key& key) const {
  const std::size_t a = std::hash<const void*>()(key.trigger), b = std::hash<const void*>()(key.other);
  return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

bool TouchMemo::Same(const Side& a, const Side& b) {
  if (a.stamp != b.stamp) return false;
  // Bits, not values: -0 and 0 are equal values, and NaN equals nothing.
  auto same = [](btScalar x, btScalar y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
  // The origin first: most objects that moved were carried along without turning.
  for (int axis = 0; axis < 3; ++axis)
    if (!same(a.pose.getOrigin()[axis], b.pose.getOrigin()[axis])) return false;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (!same(a.pose.getBasis()[row][column], b.pose.getBasis()[row][column])) return false;
  return true;
}

void TouchMemo::DropUnused() {
  std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
  for (auto& [key, entry] : entries_) entry.used = false;
}

}  // namespace engine::physics
