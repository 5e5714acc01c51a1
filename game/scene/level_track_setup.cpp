#include "game/scene/level_track_setup.h"

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/spawner/spawner.h"
#include "game/level/poolable_object_destroyer.h"

namespace scene {

using QuarnelEngine::Scripts::Pooling::LevelManagerObjectType;
using QuarnelEngine::Scripts::Spawner::PoolSettings;
using QuarnelEngine::Scripts::Spawner::Spawner;
using QuarnelEngine::Scripts::Spawner::SpawnerType;

namespace {

Spawner* DistanceSpawner(engine::Scene& s, const char* name, float z, float gap) {
  auto* object = s.CreateObject(name);
  object->GetTransform().SetPosition({0, 0, z});
  auto* spawner = object->AddComponent<Spawner>();
  spawner->Type = SpawnerType::Distance;
  spawner->MinimumGap = spawner->MaximumGap = {0, 0, gap};
  return spawner;
}

}  // namespace

LevelTrack BuildLevelTrack(engine::Scene& s, engine::SceneObject& roadPiece, float roadLength) {
  LevelTrack track;
  // Half the last piece's depth plus half the next one's: pieces follow each other without a seam.
  track.roadSpawner = DistanceSpawner(s, "Road Spawner", kRoadSpawnZ, roadLength / 2);
  track.roadSpawner->CalculateObjectSize = true;
  PoolSettings road;
  road.ObjectToPool = &roadPiece;
  track.roadSpawner->Pools = {road};

  track.obstacleSpawner = DistanceSpawner(s, "Obstacle Spawner", kObstacleSpawnZ, kObstacleGap);
  track.obstacleSpawner->UseLevelManager = true;
  track.obstacleSpawner->ObjectType = LevelManagerObjectType::Obstacles;

  // Wide and tall enough for every lane; a group is taken away when a lane leaves it.
  auto* volume = s.CreateObject("Pool Destroyer");
  volume->GetTransform().SetPosition({0, 0, kDestroyerZ});
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({20, 20, 2});
  volume->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  track.destroyer = volume->AddComponent<PoolableObjectDestroyer>();
  return track;
}

}  // namespace scene
