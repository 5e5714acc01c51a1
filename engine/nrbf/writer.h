#pragma once
// Writes [MS-NRBF] records into a byte string, little-endian, strings length-prefixed with the
// 7-bit variable-length count, and always valid UTF-8 (bytes that are not become U+FFFD). The
// caller gives the records in stream order.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/nrbf/records.h"

namespace engine::nrbf {

class Writer {
 public:
  void Header(std::int32_t rootId, std::int32_t headerId = -1);
  void Library(std::int32_t libraryId, std::string_view name);
  // Member values follow: primitives inline (Int32, Single), everything else as records.
  void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className, std::span<const Member> members,
                                std::int32_t libraryId);
  void SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className, std::span<const Member> members);
  // `length` elements follow, as string records, references and null records.
  void ArraySingleString(std::int32_t objectId, std::int32_t length);
  void ObjectString(std::int32_t objectId, std::string_view value);
  void MemberReference(std::int32_t objectId);
  void Null();
  // A run of nulls in an array: one null record, or the one-byte or four-byte counted run.
  void Nulls(std::int32_t count);
  void MessageEnd();

  void Int32(std::int32_t value);
  void Single(float value);

  const std::string& Bytes() const { return bytes_; }

 private:
  void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void String(std::string_view value);
  void ClassInfo(std::int32_t objectId, std::string_view className, std::span<const Member> members);

  std::string bytes_;
};

}  // namespace engine::nrbf
