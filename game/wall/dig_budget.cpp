/*
 * Turns the point count into the erase bar's fill and switches both bar images, either of which
 * may be missing.
 */
#include "game/wall/dig_budget.h"

#include "engine/core/scene_object.h"
#include "framework/managers/game_manager.h"

void DigBudget::FillBar() {
  if (QuarnelEngine::Scripts::Managers::GameManager::Instance()->IsGameInProgress()) {
    if (EraseBar) EraseBar->GetSceneObject().SetActive(true);
    if (BackGroundBar) BackGroundBar->GetSceneObject().SetActive(true);
  }
  // Updated even outside a run; 30 points of a budget of 75 fill 0.4.
  _currentAmount = static_cast<float>(BlockTouchPoints.size());
  if (EraseBar) EraseBar->SetFillAmount(_currentAmount / MaxTouchAmount);
}

void DigBudget::HideBars() {
  if (EraseBar) EraseBar->GetSceneObject().SetActive(false);
  if (BackGroundBar) BackGroundBar->GetSceneObject().SetActive(false);
}
