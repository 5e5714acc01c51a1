#pragma once
// The level manager. This half keeps the erase progress of the current wall: the distinct dig
// points made on it, the dig budget that caps them, and the erase bar that shows the ratio.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/virtual_camera.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "framework/tools/persistent_singleton.h"

class AnimationsManager;

class LevelManager : public QuarnelEngine::Scripts::Tools::PersistentSingleton<LevelManager> {
 public:
  // Distinct dig points on the current wall, world x and y, in the order they were made.
  std::vector<engine::Vec2> BlockTouchPoints;
  // Digging stops once BlockTouchPoints holds this many points.
  float MaxTouchAmount = 75.0f;
  // Fill image: the share of the budget spent.
  engine::Ref<engine::ui::Image> EraseBar;
  engine::Ref<engine::ui::Image> BackGroundBar;
  // Poses and freezes the three figures of the player.
  engine::Ref<::AnimationsManager> AnimationsManager;
  // The point count at the last refresh of the erase bar.
  float _currentAmount = 0.0f;

  // The level's coins, brought back after each wall is placed.
  std::vector<engine::Ref<engine::SceneObject>> Coin;
  // Live at the finish (priority 11); the menu sets it back to 9.
  engine::Ref<engine::VirtualCamera> WinCamera;

  // Refreshes the erase bar, and shows it while a run is in progress.
  void FillBar();
  // Waits 1.6 s, then shows every coin of the level again, upright.
  engine::Routine SetCoin();
};
