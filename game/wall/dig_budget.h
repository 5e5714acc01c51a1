#pragma once
// The erase progress of the current wall: the distinct dig points made on it, the budget that caps
// them, and the erase bar that shows the share spent. The touch clipper records the points, the
// level manager sets the budget for each run and starts the points over for each wall.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "framework/tools/persistent_singleton.h"

class DigBudget : public QuarnelEngine::Scripts::Tools::PersistentSingleton<DigBudget> {
 public:
  // Distinct dig points on the current wall, world x and y, in the order they were made.
  std::vector<engine::Vec2> BlockTouchPoints;
  // Digging stops once BlockTouchPoints holds this many points.
  float MaxTouchAmount = 75.0f;
  // Fill image: the share of the budget spent.
  engine::Ref<engine::ui::Image> EraseBar;
  engine::Ref<engine::ui::Image> BackGroundBar;
  // The point count at the last refresh of the erase bar.
  float _currentAmount = 0.0f;

  // Compared in floats, as the budget is.
  bool HasBudgetLeft() const { return MaxTouchAmount > static_cast<float>(BlockTouchPoints.size()); }
  // Refreshes the erase bar, and shows it while a run is in progress.
  void FillBar();
  // Both bar images hidden; the next run's first drag step shows them again.
  void HideBars();
};
