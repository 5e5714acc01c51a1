#pragma once
// The line of a drag step in normal form a*x + b*y + c = 0 ((a, b) a unit normal), its direction
// in degrees, and the divisor of the block-size term in the capsule's block test.
#include "engine/core/math.h"

struct TouchLineOverlapCheck {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float angle = 0.0f;  // direction of travel, -180 ... 180
  float dividend = 1.0f;

  TouchLineOverlapCheck() = default;
  TouchLineOverlapCheck(const engine::Vec2& p1, const engine::Vec2& p2);

  // Distance of a point from the line.
  float Distance(const engine::Vec2& p) const;
};
