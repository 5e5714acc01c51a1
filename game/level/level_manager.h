#pragma once
// The level manager. This half keeps the erase progress of the current wall: the distinct dig
// points made on it and the dig budget that caps them.
#include <vector>

#include "engine/core/math.h"
#include "framework/tools/persistent_singleton.h"

class LevelManager : public QuarnelEngine::Scripts::Tools::PersistentSingleton<LevelManager> {
 public:
  // Distinct dig points on the current wall, world x and y, in the order they were made.
  std::vector<engine::Vec2> BlockTouchPoints;
  // Digging stops once BlockTouchPoints holds this many points.
  float MaxTouchAmount = 75.0f;
  // The point count at the last refresh of the erase bar.
  float _currentAmount = 0.0f;
};
