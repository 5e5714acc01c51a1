#pragma once
// A growable list of names that behaves like the base library's generic list as the save file
// stores it: its storage starts empty, takes 4 slots on the first add and doubles when full, and
// it counts its modifications. Capacity and count survive a save and a load.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuarnelEngine::Scripts::Managers {

class StringList {
 public:
  StringList() = default;
  // A list as it was stored; `capacity` is at least the number of names.
  StringList(std::vector<std::string> items, std::int32_t capacity, std::int32_t version);

  void Add(std::string item);
  bool Contains(std::string_view item) const;

  const std::vector<std::string>& Items() const { return items_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t Capacity() const { return capacity_; }
  std::int32_t Version() const { return version_; }

  bool operator==(const StringList&) const = default;

 private:
  std::vector<std::string> items_;
  std::int32_t capacity_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace QuarnelEngine::Scripts::Managers
