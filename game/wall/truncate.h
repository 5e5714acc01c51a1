#pragma once
// Float to integer truncation toward zero that stays defined for any input: NaN reads as 0 and
// values beyond the polygon library's coordinate range are clamped to it (the library refuses
// points outside that range, and a plain cast of an out-of-range float is undefined).
#include <cmath>

#include <polyclipping/clipper.hpp>

inline long long TruncateTowardZero(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLimit = static_cast<float>(ClipperLib::hiRange);
  if (value >= kLimit) return ClipperLib::hiRange;
  if (value <= -kLimit) return -ClipperLib::hiRange;
  return static_cast<long long>(value);
}
