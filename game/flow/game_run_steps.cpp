#include "game/flow/game_run_steps.h"

#include "engine/core/scene_object.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"

void GameRunSteps::ResetLevel() { LevelManager::Instance()->Reset(); }

void GameRunSteps::FreePools() { LevelManager::Instance()->FreePools(); }

void GameRunSteps::SetDance() {}

void GameRunSteps::ResetDance() {}

void GameRunSteps::ResetCharacter() {}

void GameRunSteps::TurnOffRagdoll() {}

void GameRunSteps::HideEraseBar() {
  LevelManager* level = LevelManager::Instance();
  if (level->EraseBar) level->EraseBar->GetSceneObject().SetActive(false);
  if (level->BackGroundBar) level->BackGroundBar->GetSceneObject().SetActive(false);
}

engine::SceneObject* GameRunSteps::PlayerCharacterObject() const { return nullptr; }
