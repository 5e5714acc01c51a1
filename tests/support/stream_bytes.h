/*
 * Calls append to one buffer and return the same object, so a stream is written as a chain in the
 * order its bytes should appear. No call checks record order or ids.
 */
#pragma once
// Builds [MS-NRBF] byte streams by hand, for the record kinds and orders our writer never uses.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

struct StreamBytes {
  std::string bytes;

  StreamBytes& U8(int v) {
    bytes.push_back(static_cast<char>(v));
    return *this;
  }
  StreamBytes& I32(std::int32_t v) {
    // Lowest byte goes first; shifting the unsigned value makes -1 come out as four FF bytes.
    for (int i = 0; i < 4; ++i) U8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  StreamBytes& F32(float v) {
    return I32(std::bit_cast<std::int32_t>(v));
  }
  StreamBytes& Str(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Seven bits per byte, low group first, high bit set while more follow: length 300 gives AC
    // 02. Testing at the end lets an empty string still write its 0 byte.
    do {
      U8(static_cast<int>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      n >>= 7;
    } while (n);
    bytes.append(s);
    return *this;
  }
  StreamBytes& Raw(std::string_view s) {
    bytes.append(s);
    return *this;
  }
  StreamBytes& Header(std::int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  StreamBytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  StreamBytes& String(std::int32_t id, std::string_view value) { return U8(6).I32(id).Str(value); }
  StreamBytes& Ref(std::int32_t id) { return U8(9).I32(id); }
  StreamBytes& End() { return U8(11); }
};
