#pragma once
// Puts objects into the world at its own position, on a timer or whenever the last one has moved
// far enough away, taking them from the level's sequence or from a pool of its own, each with a
// random scale between two bounds.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/managers/run_part.h"
#include "framework/pooling/pool_registry.h"
#include "framework/spawner/pool_settings.h"

namespace QuarnelEngine::Scripts::Spawner {

// Custom never spawns on its own; objects come only from calls of Spawn.
enum class SpawnerType { Timed = 0, Distance = 1, Custom = 2 };
// Declared for the designers; the spawning steps do not consult it.
enum class PoolingMethod { OriginalOrder = 0, OriginalOrderSequential = 1, RandomBetweenObjects = 2, RandomPoolSizeBased = 3 };

class Spawner : public Managers::RunPart {
 public:
  SpawnerType Type = SpawnerType::Timed;
  // Take objects from the level's sequence instead of the pool settings.
  bool UseLevelManager = false;
  Pooling::LevelManagerObjectType ObjectType = static_cast<Pooling::LevelManagerObjectType>(0);
  bool OnlySpawnWhileGameInProgress = true;
  // Seconds after the spawner was created (not after a run started) before it spawns at all.
  float InitialDelay = 0;
  // Exactly one entry is drawn from; none or several spawn nothing.
  std::vector<PoolSettings> Pools;
  Scripts::Spawner::PoolingMethod PoolingMethod = Scripts::Spawner::PoolingMethod::RandomPoolSizeBased;
  bool CanPoolSameObjectTwice = true;
  engine::Vec3 MinimumSize{1};
  engine::Vec3 MaximumSize{1};
  // One factor drawn from the x bounds for all three axes.
  bool PreserveRatio = true;
  // Not consulted: spawned objects keep the rotation their source gives them.
  engine::Vec3 MinimumRotation{0};
  engine::Vec3 MaximumRotation{0};
  // Bounds of a timed spawner's interval, seconds.
  float MinSpawnTime = 0.5f;
  float MaxSpawnTime = 2;
  float _timeUntilNextSpawn = 0;
  float _timeSinceLastSpawn = 0;
  // Bounds of a distance spawner's gap; only z is used.
  engine::Vec3 MinimumGap{1};
  engine::Vec3 MaximumGap{1};
  // Add half the last object's depth to the gap.
  bool CalculateObjectSize = false;
  engine::Ref<engine::SceneObject> _lastSpawnedTransform;
  engine::Vec3 _lastSpawnedSize{0};
  float _nextSpawnDistance = 0;
  float _startTime = 0;

  engine::SceneObject* Spawn();
  engine::SceneObject* Spawn(const engine::Vec3& position);
  engine::SceneObject* GetObjectToSpawn();
  engine::Vec3 GetSize(const engine::SceneObject& object) const;
  virtual void CheckDistanceSpawn();
  virtual void DistanceSpawn(const engine::Vec3& position);
  virtual void TimeSpawn();
  // Forgets the last object and zeroes both timers, so the next active frame spawns.
  void ResetSpawner();
  void ResetForRun() override { ResetSpawner(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float DrawGap() const;
  float DrawInterval() const;
};

}  // namespace QuarnelEngine::Scripts::Spawner
