#include "game/feedback/run_sounds.h"

#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/sound_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/level/level_manager.h"

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::SoundManager;

namespace {

// The finish line raises the win camera to this; the menu and a new run put it back below the run camera.
constexpr int kFinishCameraPriority = 11;

// True once per rise of `now`.
bool Rose(bool now, bool& before) {
  const bool rose = now && !before;
  before = now;
  return rose;
}

}  // namespace

void RunSounds::OnFrame() {
  GameManager* game = GameManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  const LevelManager* level = LevelManager::Instance();

  if (Rose(game->IsPassedParticle && game->IsPassedParticle->IsPlaying(), _passing))
    // The wall just passed is the last one handed out: the notes climb through the level.
    sound->PlayStarSound(level->_obstacleIndex - 1, false, false, 1);
  if (Rose(game->IsBump, _bump)) sound->PlaySound(sound->Divide, false, false, 1);
  if (Rose(level->WinCamera && level->WinCamera->Priority >= kFinishCameraPriority, _finishReached))
    sound->PlaySound(sound->Rewarded, false, false, 1);

  const std::string state = game->CurrentState ? game->CurrentState->GetName() : std::string();
  if (state != _state && state == QuarnelEngine::Scripts::Variables::GameStateName::GameOver) sound->PlaySound(sound->GameOver, false, false, 1);
  _state = state;
}
