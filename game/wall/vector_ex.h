#pragma once
// Conversions between world vectors and the wall's integer coordinates (world units x 100000).
#include <polyclipping/clipper.hpp>

#include "engine/core/math.h"

struct VectorEx {
  static inline const float float2int64 = 100000.0f;

  // Single-precision multiplication, then truncation toward zero.
  static ClipperLib::IntPoint ToVector2i(const engine::Vec2& p);
  // Each coordinate converted to float first, then divided; z is 0.
  static engine::Vec3 ToVector3f(const ClipperLib::IntPoint& p);
};
