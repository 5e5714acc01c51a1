/*
 * Folds numbers and text byte by byte into one running 64-bit hash, so the order of the Add calls
 * counts.
 */
#include "app/digest.h"

#include <cmath>
#include <cstdio>

namespace app {

void Digest::AddByte(unsigned char byte) {
  hash_ ^= byte;
  hash_ *= 0x100000001b3ull;
}

// Low byte first by shifting, so the digest does not depend on the machine's byte order.
void Digest::Add(std::uint64_t value) {
  // Written out, not looped: a dug wall's outline, a few thousand values, is digested at each new dig point.
  AddByte(static_cast<unsigned char>(value));
  AddByte(static_cast<unsigned char>(value >> 8));
  AddByte(static_cast<unsigned char>(value >> 16));
  AddByte(static_cast<unsigned char>(value >> 24));
  AddByte(static_cast<unsigned char>(value >> 32));
  AddByte(static_cast<unsigned char>(value >> 40));
  AddByte(static_cast<unsigned char>(value >> 48));
  AddByte(static_cast<unsigned char>(value >> 56));
}

void Digest::Add(std::string_view text) {
  // The length goes in first: "ab" then "c" must not digest like "a" then "bc".
  Add(static_cast<std::uint64_t>(text.size()));
  for (char c : text) AddByte(static_cast<unsigned char>(c));
}

void Digest::Add(float value) {
  // 0.12344 becomes 1234; infinities and NaN count as 0.
  const double rounded = std::isfinite(value) ? std::round(static_cast<double>(value) * 1e4) : 0.0;
  Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded)));
}

std::string Digest::Hex() const {
  // 16 digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace app
