/*
 * Each frame passes a row of gates (run state, type, enabled flag, initial delay) and then a
 * distance check or a timer decides whether to spawn. Both routes end in Spawn, which takes an
 * object from the level's registry or the single pool and scales, places and activates it. A
 * success is remembered in _lastSpawnedTransform, and the next check depends on it: with nothing
 * remembered, the spawner tries again at once.
 */
#include "framework/spawner/spawner.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/managers/game_manager.h"
#include "framework/pooling/object_size.h"
#include "framework/pooling/poolable_object.h"

namespace QuarnelEngine::Scripts::Spawner {

void Spawner::OnCreate() {
  for (PoolSettings& pool : Pools) pool.Init();
  _startTime = engine::Time::TimeSinceStart();
}

void Spawner::OnFirstFrame() {
  if (Type == SpawnerType::Timed) _timeUntilNextSpawn = DrawInterval();
}

void Spawner::OnFrame() {
  if (OnlySpawnWhileGameInProgress && !Managers::GameManager::Instance()->IsGameInProgress()) return;
  if (Type == SpawnerType::Custom || !IsEnabled()) return;
  if (InitialDelay > 0 && engine::Time::TimeSinceStart() - _startTime < InitialDelay) return;
  if (Type == SpawnerType::Distance) CheckDistanceSpawn();
  if (Type == SpawnerType::Timed) {
    // The first spawn ignores the interval drawn in OnFirstFrame, because nothing is remembered
    // yet. Time is added after the check and the comparison is strict: with an interval of 1 s and
    // frames of 0.25 s, the next spawn comes on the fifth frame after the last.
    if (!_lastSpawnedTransform || _timeUntilNextSpawn < _timeSinceLastSpawn) TimeSpawn();
    _timeSinceLastSpawn += engine::Time::DeltaTime();
  }
}

void Spawner::CheckDistanceSpawn() {
  const engine::SceneObject* last = _lastSpawnedTransform.Get();
  // A last object that has been switched off no longer holds back the next one.
  if (last && last->IsActiveInHierarchy()) {
    const float halfDepth = CalculateObjectSize ? _lastSpawnedSize.z / 2 : 0;
    // With the last object at z 10, a depth of 4 and a gap of 3, the spawner must pass z 10 + 2 +
    // 3 = 15.
    const float threshold = last->GetTransform().GetPosition().z + halfDepth + _nextSpawnDistance;
    if (!(GetTransform().GetPosition().z > threshold)) return;
  }
  DistanceSpawn(GetTransform().GetPosition());
}

void Spawner::DistanceSpawn(const engine::Vec3& position) {
  engine::SceneObject* object = Spawn(position);
  if (!object) {
    // Nothing came: the next try waits one more gap.
    _nextSpawnDistance += DrawGap();
    return;
  }
  _lastSpawnedSize = GetSize(*object);
  _nextSpawnDistance = DrawGap();
  _lastSpawnedTransform = object;
}

void Spawner::TimeSpawn() {
  engine::SceneObject* object = Spawn();
  // A failed try leaves both timers as they are, so it is repeated on the next frame.
  if (!object) return;
  _lastSpawnedTransform = object;
  _timeUntilNextSpawn = DrawInterval();
  _timeSinceLastSpawn = 0;
}

engine::SceneObject* Spawner::Spawn() { return Spawn(GetTransform().GetPosition()); }

engine::SceneObject* Spawner::Spawn(const engine::Vec3& position) {
  engine::SceneObject* object = GetObjectToSpawn();
  if (!object) return nullptr;
  engine::Vec3 scale;
  if (PreserveRatio) {
    scale = engine::Vec3(engine::Random::Range(MinimumSize.x, MaximumSize.x));
  } else {
    scale.x = engine::Random::Range(MinimumSize.x, MaximumSize.x);
    scale.y = engine::Random::Range(MinimumSize.y, MaximumSize.y);
    scale.z = engine::Random::Range(MinimumSize.z, MaximumSize.z);
  }
  object->GetTransform().SetLocalScale(scale);
  object->GetTransform().SetPosition(position);
  // Activated last, so that whatever runs on activation finds the final scale and position.
  object->SetActive(true);
  return object;
}

engine::SceneObject* Spawner::GetObjectToSpawn() {
  if (UseLevelManager) {
    Pooling::PoolRegistry* level = Pooling::PoolRegistry::Current();
    return level ? level->GetFromPool(ObjectType) : nullptr;
  }
  return Pools.size() == 1 ? Pools.front().GetFromPool() : nullptr;
}

engine::Vec3 Spawner::GetSize(const engine::SceneObject& object) const {
  if (const auto* poolable = object.GetComponent<Pooling::PoolableObject>()) return poolable->Size();
  // An object that cannot be measured counts as size zero and adds no half depth to the gap.
  return Pooling::MeasureSize(object).value_or(engine::Vec3(0));
}

// _startTime stays, so the initial delay does not run again.
void Spawner::ResetSpawner() {
  _lastSpawnedTransform = nullptr;
  _timeUntilNextSpawn = 0;
  _timeSinceLastSpawn = 0;
}

float Spawner::DrawGap() const { return engine::Random::Range(MinimumGap.z, MaximumGap.z); }

float Spawner::DrawInterval() const { return engine::Random::Range(MinSpawnTime, MaxSpawnTime); }

}  // namespace QuarnelEngine::Scripts::Spawner
