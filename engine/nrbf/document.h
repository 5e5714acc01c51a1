#pragma once
// What the reader makes of a stream: plain values only. Objects (classes, arrays, strings) are kept
// by object id; a member or element that holds an object holds a reference to its id, whether the
// stream wrote the object inline or elsewhere, so shared strings stay shared.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/nrbf/records.h"

namespace engine::nrbf {

struct Null {};

// A primitive value. Integers (and Boolean, Byte, Char code units' count aside) are in `integer`
// (UInt64 as its bit pattern), Single and Double in `real`, Char and Decimal as text.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
};

struct Reference {
  std::int32_t id = 0;
};

using Value = std::variant<Null, Primitive, Reference>;

struct ClassObject {
  std::string name;
  std::string library;  // empty for a system class
  std::vector<Member> members;  // member types are Object when the record carries none
  std::vector<Value> values;    // one per member

  // The value of the member of that name, or nullptr.
  const Value* Find(std::string_view memberName) const;
};

// A single-dimension array. Only the elements that are not null are kept, by index, so that a
// long run of nulls costs nothing.
struct ArrayObject {
  std::int32_t length = 0;
  std::vector<std::pair<std::int32_t, Value>> elements;  // ascending index

  // The element at `index` (Null for an index in the null runs).
  Value At(std::int32_t index) const;
};

struct StringObject {
  std::string value;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Document {
  std::int32_t rootId = 0;
  std::map<std::int32_t, Object> objects;

  const Object* Find(std::int32_t id) const;
  // The object a value refers to; nullptr for nulls and primitives.
  const Object* Resolve(const Value& value) const;
  const Object* Root() const { return Find(rootId); }
};

}  // namespace engine::nrbf
