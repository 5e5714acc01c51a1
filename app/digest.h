#pragma once
// A 64-bit FNV-1a digest of the values a reproduction of a run must match.
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

class Digest {
 public:
  void Add(std::uint64_t value);
  void Add(std::string_view text);
  // Rounded to a ten-thousandth, so -0 and 0 agree.
  void Add(float value);
  std::uint64_t Value() const { return hash_; }
  // 16 lower-case hex digits.
  std::string Hex() const;

 private:
  void AddByte(unsigned char byte);
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace app
