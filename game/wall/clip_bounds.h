#pragma once
// World-space bounds of a clip shape.
#include "engine/core/math.h"

struct ClipBounds {
  engine::Vec2 lowerPoint{0.0f};  // minimum x and y
  engine::Vec2 upperPoint{0.0f};  // maximum x and y
};
