#include "game/level/level_manager.h"

#include "engine/core/scene_object.h"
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

engine::Routine LevelManager::SetCoin() {
  co_await engine::Seconds(1.6f);
  for (const auto& coin : Coin) {
    if (!coin) continue;
    coin->SetActive(true);
    coin->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
  }
}
