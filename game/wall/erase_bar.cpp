#include "game/wall/erase_bar.h"

#include "game/level/level_manager.h"

void EraseBar::FillBar() {
  const LevelManager* level = LevelManager::Instance();
  if (_eraseBar) _eraseBar->SetFillAmount(static_cast<float>(level->BlockTouchPoints.size()) / level->MaxTouchAmount);
}
