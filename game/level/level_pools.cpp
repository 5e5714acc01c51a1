/*
 * Keeps one object pool per cleaned-up name and clears away what a level has put on the track.
 * GetOrAddPool creates a pool on the first request for its key and returns the same one
 * afterwards. FreePools frees the pooled objects, then destroys the obstacle groups, which are
 * built without a pool.
 */
#include <string>

#include "engine/core/scene.h"
#include "framework/managers/game_manager.h"
#include "framework/pooling/poolable_object.h"
#include "game/level/level_manager.h"

namespace {

// The part must not be empty, because an empty match would be found forever.
void EraseAll(std::string& text, const std::string& part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// "Road (1)(Clone)" and "Road" share the key "Road"; "Road (2)" is "Road(2)".
std::string PoolKey(std::string name) {
  EraseAll(name, "(Clone)");
  EraseAll(name, " ");
  EraseAll(name, "(1)");
  return name;
}

}  // namespace

std::shared_ptr<LevelManager::ObjectPool> LevelManager::GetOrAddPool(engine::SceneObject& object, std::optional<std::string> poolName) {
  if (!poolName) {
    const auto* poolable = object.GetComponent<QuarnelEngine::Scripts::Pooling::PoolableObject>();
    poolName = poolable && !poolable->PoolName.empty() ? poolable->PoolName : object.GetName();
  }
  // Indexing inserts an empty pointer for a new key, filled just below. A later object with the
  // same key gets the pool made from the first.
  std::shared_ptr<ObjectPool>& pool = _pools[PoolKey(*poolName)];
  if (!pool) pool = std::make_shared<ObjectPool>(object, InitialObjectCount);
  return pool;
}

void LevelManager::FreePools() {
  for (auto& [key, pool] : _pools) pool->FreeAll();
  DestroyObstacleGroups();
}

void LevelManager::DestroyObstacleGroups() {
  using QuarnelEngine::Scripts::Managers::GameManager;
  engine::SceneObject* shadow = GameManager::Instance()->ShadowCharacter.Get();
  for (const engine::Ref<engine::SceneObject>& group : _obstacleGroups) {
    if (!group || group->IsDestroying()) continue;
    // The shadow figure rides the newest lane; it outlives the groups.
    if (shadow && shadow->GetTransform().IsChildOf(group->GetTransform())) shadow->GetTransform().SetParent(nullptr);
    group->GetScene().Destroy(group.Get());
  }
  _obstacleGroups.clear();
}
