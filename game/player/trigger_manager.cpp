/*
 * Filters entries by name and bump flag, then splits the pass in two: the animation and the erase
 * bar are handled at once, while PassParticles runs as a routine so that the particles can wait.
 */
#include "game/player/trigger_manager.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/wall_names.h"
#include "game/wall/dig_budget.h"

namespace {

constexpr float kParticleDelaySeconds = 0.5f;

}  // namespace

void TriggerManager::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().GetName() != player::kWallObjectName) return;
  if (QuarnelEngine::Scripts::Managers::GameManager::Instance()->IsBump) return;
  StartRoutine(PassParticles());
  LevelManager& level = *LevelManager::Instance();
  // The animations manager and the erase bar may be absent, but the LevelManager and DigBudget
  // instances are dereferenced directly and must exist by then.
  if (level.AnimationsManager) level.AnimationsManager->ResumeAnimation();
  if (const DigBudget* budget = DigBudget::Instance(); budget->EraseBar) budget->EraseBar->SetFillAmount(0);
}

engine::Routine TriggerManager::PassParticles() {
  auto* game = QuarnelEngine::Scripts::Managers::GameManager::Instance();
  game->ShowPerfectText();
  co_await engine::Seconds(kParticleDelaySeconds);
  // Fetched again because the pointer taken before the wait may no longer be current.
  game = QuarnelEngine::Scripts::Managers::GameManager::Instance();
  if (game->IsPassedParticle) game->IsPassedParticle->Play();
}
