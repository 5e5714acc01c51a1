#include "game/wall/touch_line_overlap_check.h"

#include <cmath>

TouchLineOverlapCheck::TouchLineOverlapCheck(const engine::Vec2& p1, const engine::Vec2& p2) {
  const float dx = p2.x - p1.x, dy = p2.y - p1.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  a = -dy / len;
  b = dx / len;
  c = -(p1.x * a + p1.y * b);
  angle = std::atan2(dy / len, dx / len) * 57.29578f;
  const float s = dx / dy < 0 ? angle : -angle;
  // At least 1.4 x size after division: the capsule test never rejects a block it touches.
  dividend = std::fabs(std::cos((s + 45.0f) * 0.017453292f) * 0.71428573f);
}

float TouchLineOverlapCheck::Distance(const engine::Vec2& p) const { return std::fabs(a * p.x + b * p.y + c); }
