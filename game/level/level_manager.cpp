/*
 * Keeps the current level and its progress. OnCreate takes the level number from the player data,
 * Reset finds or generates that level's layout and prepares a run, and NextLevel advances the
 * number and banks the coins. NextLevel does not load the new layout, so a Reset must follow
 * before the next run.
 */
#include "game/level/level_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/finish/score_manager.h"
#include "game/wall/dig_budget.h"
#include "game/wall/runtime_circle_clipper.h"

using QuarnelEngine::Scripts::Managers::DataManager;

void LevelManager::OnCreate() {
  PersistentSingleton::OnCreate();
  // A duplicate instance stops here, so it neither replaces the current manager nor reloads the
  // data.
  if (_instance.Get() != this) return;
  MakeCurrent(*this, *this);
  DataManager* data = DataManager::Instance();
  data->LoadData();
  _currentLevel = data->Level;
}

void LevelManager::Reset() {
  _roadIndex = 0;
  _obstacleIndex = 0;
  _finished = false;
  // GenerateLevelData appends its result to Levels, so replaying a level finds the same walls
  // instead of drawing new ones.
  const auto known = std::find_if(Levels.begin(), Levels.end(), [this](const LevelData& l) { return l.Level == _currentLevel; });
  _currentLevelData = known != Levels.end() ? *known : GenerateLevelData(_currentLevel);
  ScoreManager::Instance()->ResetCoins();
  FreePools();
  // The budget shrinks with the level: 50 up to level 2, 45 up to 5, 40 up to 9 and 35 from level
  // 10.
  DigBudget::Instance()->MaxTouchAmount = _currentLevel <= 2 ? 50.0f : _currentLevel <= 5 ? 45.0f : _currentLevel <= 9 ? 40.0f : 35.0f;
  if (RuntimeCircleClipper* brush = Brush.Get()) brush->diameter = _currentLevel <= 1 ? FirstLevelBrushDiameter : BrushDiameter;
}

void LevelManager::NextLevel() {
  DataManager* data = DataManager::Instance();
  // At MaxLevel the number stays put, but the coins are still banked.
  if (_currentLevel < DataManager::MaxLevel) ++_currentLevel;
  data->Level = _currentLevel;
  data->AddCoins(ScoreManager::Instance()->GetCurrentCoin(), true);
}

// With 3 of 12 obstacles handed out this gives 0.25. The max keeps a negative total from wrapping
// to a huge unsigned count.
float LevelManager::ProgressPercent() const {
  // An authored level may be longer or shorter than a generated one.
  const std::size_t count = _currentLevelData.Obstacles.empty() ? static_cast<std::size_t>(std::max(0, _totalObstacles)) : _currentLevelData.Obstacles.size();
  if (count == 0) return 1.0f;
  return static_cast<float>(_obstacleIndex) / static_cast<float>(count);
}

engine::Routine LevelManager::SetCoin() {
  co_await engine::Seconds(1.6f);
  for (const auto& coin : Coin) {
    if (!coin) continue;
    coin->SetActive(true);
    coin->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
  }
}
