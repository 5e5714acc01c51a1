#include "game/finish/progress_bar.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

void ProgressBar::Refresh() {
  const PlayerCharacter* player = GameManager::Instance()->PlayerCharacter.Get();
  GetSceneObject().SetActive(!(player && player->CpiTest));
}

void ProgressBar::SetLevel(int level) {
  if (_levelText) _levelText->text = std::to_string(level);
}

void ProgressBar::OnActivate() {
  _currentLevel = DataManager::Instance()->Level;
  SetLevel(_currentLevel);
}

void ProgressBar::OnDeactivate() {
  if (_progressImage) _progressImage->SetFillAmount(0);
}

void ProgressBar::OnFrame() {
  if (!GameManager::Instance()->IsGameInProgress()) return;
  // The walls behind the character: the one being dug is handed out at the run's start, so the
  // share handed out would start the bar a wall ahead. The image clamps the ratio, which passes 1
  // once the finish line is out.
  const LevelManager* level = LevelManager::Instance();
  const float wall = level->_totalObstacles > 0 ? 1.0f / static_cast<float>(level->_totalObstacles) : 0.0f;
  if (_progressImage) _progressImage->SetFillAmount(level->ProgressPercent() - wall);
}
