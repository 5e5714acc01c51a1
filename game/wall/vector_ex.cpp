/*
 * Scales by float2int64 one way and back: 1.5 becomes 150000, while fractions below one integer
 * step are dropped, not rounded.
 */
#include "game/wall/vector_ex.h"

#include "game/wall/truncate.h"

ClipperLib::IntPoint VectorEx::ToVector2i(const engine::Vec2& p) {
  return {TruncateTowardZero(p.x * float2int64), TruncateTowardZero(p.y * float2int64)};
}

engine::Vec3 VectorEx::ToVector3f(const ClipperLib::IntPoint& p) {
  return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64, 0.0f};
}
