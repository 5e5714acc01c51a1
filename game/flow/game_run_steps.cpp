/*
 * Gives the run's reset and cleanup steps one entry point, passing each to the singleton or
 * character that does the work. It holds no state of its own, and the order of the steps is up to
 * the caller. Steps that need the character, its ragdoll or the dance manager do nothing while
 * that object is absent.
 */
#include "game/flow/game_run_steps.h"

#include "engine/core/scene_object.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/player_character.h"
#include "game/player/ragdoll_controller.h"
#include "game/wall/dig_budget.h"

using QuarnelEngine::Scripts::Managers::GameManager;

void GameRunSteps::ResetLevel() { LevelManager::Instance()->Reset(); }

void GameRunSteps::FreePools() { LevelManager::Instance()->FreePools(); }

void GameRunSteps::SetDance() {
  if (AnimationsManager* dance = LevelManager::Instance()->AnimationsManager.Get()) dance->SetDance();
}

void GameRunSteps::ResetDance() {
  if (AnimationsManager* dance = LevelManager::Instance()->AnimationsManager.Get()) dance->ResetDance();
}

void GameRunSteps::ResetCharacter() {
  if (PlayerCharacter* player = GameManager::Instance()->PlayerCharacter.Get()) player->ResetCharacter();
}

void GameRunSteps::TurnOffRagdoll() {
  PlayerCharacter* player = GameManager::Instance()->PlayerCharacter.Get();
  // Covers both a missing character and a character without a ragdoll.
  if (RagdollController* ragdoll = player ? player->Ragdoll() : nullptr) ragdoll->ActivateRagdoll(false);
}

void GameRunSteps::HideEraseBar() { DigBudget::Instance()->HideBars(); }

// Null while no character is registered with the game manager, so callers must check the result.
engine::SceneObject* GameRunSteps::PlayerCharacterObject() const {
  PlayerCharacter* player = GameManager::Instance()->PlayerCharacter.Get();
  return player ? &player->GetSceneObject() : nullptr;
}
