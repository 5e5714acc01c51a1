/*
 * Lowers the win camera's priority and turns the player model back for a run. An unset camera or
 * player is skipped, but the LevelManager instance must already exist.
 */
#include "game/flow/run_view.h"

#include "engine/render/virtual_camera.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"

namespace {
constexpr int kMenuCameraPriority = 9;
}

void RestoreRunView(QuarnelEngine::Scripts::Managers::GameManager& manager) {
  if (LevelManager* level = LevelManager::Instance(); level->WinCamera) level->WinCamera->Priority = kMenuCameraPriority;
  if (manager.PlayerCharacter) manager.PlayerCharacter->Spin(true);
}
