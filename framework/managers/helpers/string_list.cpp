/*
 * Keeps names with a capacity tracked separately from the vector's own, so the stored numbers
 * follow the list's growth rule.
 */
#include "framework/managers/helpers/string_list.h"

#include <algorithm>
#include <limits>

namespace QuarnelEngine::Scripts::Managers {

// items_ is initialised before capacity_, so Count() already sees the moved-in names.
StringList::StringList(std::vector<std::string> items, std::int32_t capacity, std::int32_t version)
    : items_(std::move(items)), capacity_(std::max(capacity, Count())), version_(version) {}

void StringList::Add(std::string item) {
  if (Count() == capacity_) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Goes 0, 4, 8, 16; past half the maximum it jumps to the maximum, as doubling would overflow.
    capacity_ = capacity_ == 0 ? 4 : capacity_ > kMax / 2 ? kMax : capacity_ * 2;
  }
  items_.push_back(std::move(item));
  // The stored count wraps like the list's own.
  version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
}

bool StringList::Contains(std::string_view item) const {
  return std::find(items_.begin(), items_.end(), item) != items_.end();
}

}  // namespace QuarnelEngine::Scripts::Managers
