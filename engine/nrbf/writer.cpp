/*
 * Turns calls into stream bytes, appending each record's kind byte and then its fields to one
 * growing buffer through Byte, Int32 and String. Nothing is checked or patched afterwards, so ids,
 * declared lengths and record order are the caller's to keep consistent. After a class record the
 * caller writes one value per member, in the declared order.
 */
#include "engine/nrbf/writer.h"

#include <bit>
#include <utf8cpp/utf8.h>

namespace engine::nrbf {

void Writer::Int32(std::int32_t value) {
  // Shifting an unsigned copy puts the low byte first on any host: 258 is written as 02 01 00 00.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
}

void Writer::Single(float value) { Int32(std::bit_cast<std::int32_t>(value)); }

void Writer::String(std::string_view text) {
  // Every string of the stream is UTF-8 for its readers; bytes that are not become U+FFFD.
  const std::string valid = utf8::is_valid(text) ? std::string(text) : utf8::replace_invalid(text);
  const std::string_view value = valid;
  auto length = static_cast<std::uint32_t>(value.size());
  // Seven bits go in each byte, low group first, with the high bit set while more follow: 300
  // becomes AC 02. The length counts bytes after replacement, and testing at the end lets an empty
  // string still write its single 0.
  do {
    const auto low = static_cast<std::uint8_t>(length & 0x7F);
    length >>= 7;
    Byte(length ? (low | 0x80) : low);
  } while (length);
  bytes_.append(value);
}

void Writer::Header(std::int32_t rootId, std::int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);  // major version
  Int32(0);  // minor version
}

void Writer::Library(std::int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void Writer::ClassInfo(std::int32_t objectId, std::string_view className, std::span<const Member> members) {
  Int32(objectId);
  String(className);
  Int32(static_cast<std::int32_t>(members.size()));
  // Names, type bytes and extra type details are three separate runs in the format, so these loops
  // cannot be merged into one per member.
  for (const Member& m : members) String(m.name);
  for (const Member& m : members) Byte(static_cast<std::uint8_t>(m.type.type));
  for (const Member& m : members) {
    switch (m.type.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(m.type.primitive));
        break;
      case BinaryType::SystemClass:
        String(m.type.className);
        break;
      case BinaryType::Class:
        String(m.type.className);
        Int32(m.type.libraryId);
        break;
      // The remaining types are complete in their type byte and add nothing here.
      default:
        break;
    }
  }
}

void Writer::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className, std::span<const Member> members,
                                      std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  ClassInfo(objectId, className, members);
  Int32(libraryId);
}

void Writer::SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                            std::span<const Member> members) {
  Record(RecordType::SystemClassWithMembersAndTypes);
  ClassInfo(objectId, className, members);
}

void Writer::ArraySingleString(std::int32_t objectId, std::int32_t length) {
  Record(RecordType::ArraySingleString);
  Int32(objectId);
  Int32(length);
}

void Writer::ObjectString(std::int32_t objectId, std::string_view value) {
  Record(RecordType::BinaryObjectString);
  Int32(objectId);
  String(value);
}

void Writer::MemberReference(std::int32_t objectId) {
  Record(RecordType::MemberReference);
  Int32(objectId);
}

void Writer::Null() { Record(RecordType::ObjectNull); }

void Writer::Nulls(std::int32_t count) {
  // Zero or less writes nothing. 255 is the largest run whose count fits one byte, taking two
  // bytes in all; 256 takes five.
  if (count <= 0) return;
  if (count == 1) {
    Null();
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace engine::nrbf
