/*
 * Looks up members, array elements and objects in a decoded document.
 */
#include "engine/nrbf/document.h"

#include <algorithm>

namespace engine::nrbf {

const Value* ClassObject::Find(std::string_view memberName) const {
  // Stops at the shorter list; of equal names the first wins.
  for (std::size_t i = 0; i < members.size() && i < values.size(); ++i)
    if (members[i].name == memberName) return &values[i];
  return nullptr;
}

Value ArrayObject::At(std::int32_t index) const {
  // Relies on ascending indices. With elements at 0 and 4, index 2 lands on 4, does not match and
  // reads Null.
  const auto it = std::lower_bound(elements.begin(), elements.end(), index,
                                   [](const auto& element, std::int32_t i) { return element.first < i; });
  if (it == elements.end() || it->first != index) return Null{};
  return it->second;
}

const Object* Document::Find(std::int32_t id) const {
  const auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const Object* Document::Resolve(const Value& value) const {
  const auto* reference = std::get_if<Reference>(&value);
  return reference ? Find(reference->id) : nullptr;
}

}  // namespace engine::nrbf
