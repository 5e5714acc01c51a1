#pragma once
// The track a level runs on: the road spawner and the obstacle spawner ahead of the character,
// and the destroyer volume behind it that takes passed obstacle groups away.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace QuarnelEngine::Scripts::Spawner {
class Spawner;
}
class PoolableObjectDestroyer;

namespace scene {

struct LevelTrack {
  QuarnelEngine::Scripts::Spawner::Spawner* roadSpawner = nullptr;
  QuarnelEngine::Scripts::Spawner::Spawner* obstacleSpawner = nullptr;
  PoolableObjectDestroyer* destroyer = nullptr;
};

// Where the pieces come from and how far apart the walls follow each other (toward negative z).
inline constexpr float kObstacleSpawnZ = 24.0f;
inline constexpr float kObstacleGap = 8.4f;  // 6 s between walls at the walls' 1.4 units per second
inline constexpr float kRoadSpawnZ = 30.0f;
inline constexpr float kDestroyerZ = -12.0f;

// `roadPiece` is the template of the road pool, `roadLength` units long: it should move itself
// toward negative z and carry a PoolableObject whose PoolName is the template's name (so pieces
// return to the spawner's pool) with a lifetime long enough to pass the character. Its size is
// measured from its own collider or renderer, which the spawner's scale (1) must not change.
LevelTrack BuildLevelTrack(engine::Scene& scene, engine::SceneObject& roadPiece, float roadLength);

}  // namespace scene
