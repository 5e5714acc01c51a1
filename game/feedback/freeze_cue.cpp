#include "game/feedback/freeze_cue.h"

#include "engine/core/transform.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/sound_manager.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_manager.h"
#include "game/player/player_figures.h"

namespace {

// From the bump figure's feet (in the middle of the wall) to in front of the face at the pose's chest.
constexpr engine::Vec3 kChestOnFace{0, 1.3f, -player::kWallDepth / 2 - 0.3f};

}  // namespace

void FreezeCue::OnAfterUpdate() {
  using QuarnelEngine::Scripts::Managers::GameManager;
  GameManager* game = GameManager::Instance();
  const AnimationsManager* animations = LevelManager::Instance()->AnimationsManager.Get();
  const bool frozen = game->IsGameInProgress() && animations && animations->IsFrozen();
  const bool rose = frozen && !frozen_;
  frozen_ = frozen;
  if (!rose) return;
  if (sound) QuarnelEngine::Scripts::Managers::SoundManager::Instance()->PlaySound(sound, false, false, 1);
  const BumpManager* bump = game->BumpCharacter.Get();
  if (!sparkle || !bump) return;
  sparkle->GetTransform().SetPosition(bump->GetTransform().GetPosition() + kChestOnFace);
  sparkle->Play();
}
