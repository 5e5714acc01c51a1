#include "game/flow/game_over_state.h"

#include <map>

#include "engine/core/scene_object.h"
#include "engine/platform/analytics.h"
#include "framework/managers/data_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"
#include "game/player/ragdoll_controller.h"

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

std::string GameOverState::GetName() const { return std::string(GameStateName::GameOver); }

void GameOverState::Enter(GameState* /*from*/) {
  manager->PauseGame();
  GetSceneObject().SetActive(true);
  // Where the character fell goes with the report, so failed runs can be told apart: the fallen
  // body, since the character's own object stays where the run placed it.
  std::map<std::string, double> position;
  if (const PlayerCharacter* player = manager->PlayerCharacter.Get()) {
    const RagdollController* ragdoll = player->Ragdoll();
    const engine::Vec3 p = ragdoll ? ragdoll->BodyPosition() : player->GetTransform().GetPosition();
    position = {{"PosX", p.x}, {"PosY", p.y}, {"PosZ", p.z}};
  }
  // The raw share of walls taken: above 1 once the finish line is out.
  const double progress = LevelManager::Instance()->ProgressPercent();
  engine::analytics::GameFinished(false, progress, std::to_string(DataManager::Instance()->Level), position);
}

void GameOverState::Exit(GameState* /*to*/) { GetSceneObject().SetActive(false); }

// The level stays and the run's coins are not banked; the next run clears them.
void GameOverState::Restart() { manager->SwitchState(GameStateName::Loadout); }
