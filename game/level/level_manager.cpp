#include "game/level/level_manager.h"

#include "framework/managers/game_manager.h"

void LevelManager::FillBar() {
  using QuarnelEngine::Scripts::Managers::GameManager;
  if (GameManager::Instance()->IsGameInProgress()) {
    if (EraseBar) EraseBar->GetSceneObject().SetActive(true);
    if (BackGroundBar) BackGroundBar->GetSceneObject().SetActive(true);
  }
  _currentAmount = static_cast<float>(BlockTouchPoints.size());
  if (EraseBar) EraseBar->SetFillAmount(_currentAmount / MaxTouchAmount);
}
