/*
 * Prepares the view and the progress bar, shows its own object, and only then starts the run
 * through the manager. Leaving hides the object and nothing else; GameOver and Win merely request
 * the switch to another state.
 */
#include "game/flow/game_in_progress_state.h"

#include "engine/core/scene_object.h"
#include "framework/variables/game_state_name.h"
#include "game/finish/progress_bar.h"
#include "game/flow/run_view.h"

using QuarnelEngine::Scripts::Variables::GameStateName;

std::string GameInProgressState::GetName() const { return std::string(GameStateName::GameInProgress); }

void GameInProgressState::Enter(GameState* /*from*/) {
  RestoreRunView(*manager);
  if (_progressBar) _progressBar->Refresh();
  GetSceneObject().SetActive(true);
  manager->StartGame();
}

// The run's components stay enabled until the next state pauses or stops them.
void GameInProgressState::Exit(GameState* /*to*/) { GetSceneObject().SetActive(false); }

void GameInProgressState::GameOver() { manager->SwitchState(GameStateName::GameOver); }

void GameInProgressState::Win() { manager->SwitchState(GameStateName::Win); }
