/*
 * Points the spawner at the road piece that goes with the latest wall, or at the plain piece, and
 * changes its pool list only when the piece differs.
 */
#include "game/level/level_road_pieces.h"

#include "engine/core/scene_object.h"
#include "framework/spawner/spawner.h"
#include "game/level/level_manager.h"

using QuarnelEngine::Scripts::Spawner::PoolSettings;
using QuarnelEngine::Scripts::Spawner::Spawner;

void LevelRoadPieces::OnFrame() {
  if (!spawner_) spawner_ = GetComponent<Spawner>();
  Spawner* spawner = spawner_.Get();
  if (!spawner) return;
  const LevelManager* level = LevelManager::Instance();
  const auto& roads = level->_currentLevelData.Roads;
  // The wall handed out last is the one coming (or being passed).
  const int wall = level->_obstacleIndex - 1;
  engine::SceneObject* piece = _plainPiece.Get();
  // After 3 walls entry 2 is used; before the first the index is -1 and the plain piece stays, as
  // it does for an empty entry.
  if (!level->_finished && wall >= 0 && wall < static_cast<int>(roads.size()) && roads[static_cast<std::size_t>(wall)])
    piece = roads[static_cast<std::size_t>(wall)].Get();
  if (spawner->Pools.size() == 1 && spawner->Pools.front().ObjectToPool.Get() == piece) return;
  PoolSettings settings;
  settings.ObjectToPool = piece;
  spawner->Pools = {settings};
}
