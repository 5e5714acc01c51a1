#include "game/player/lane_follower.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/managers/game_manager.h"

using QuarnelEngine::Scripts::Managers::GameManager;

void LaneFollower::OnFrame() {
  GameManager* game = GameManager::Instance();
  if (!game->IsGameInProgress() || !game->ShadowCharacter) return;
  const engine::Transform* lane = game->ShadowCharacter->GetTransform().GetParent();
  engine::Transform& t = GetTransform();
  engine::Vec3 p = t.GetPosition();
  // Only a wall still ahead calls; a passed one, or the figure waiting without a wall, does not.
  if (!lane || lane->GetPosition().z < p.z) return;
  const float step = speed * engine::Time::DeltaTime();
  p.x += std::clamp(lane->GetPosition().x - p.x, -step, step);
  t.SetPosition(p);
}
