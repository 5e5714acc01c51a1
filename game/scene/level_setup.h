#pragma once
// The level's construction as the designers set it: the level manager with its catalogues (walls in
// one, two and three lanes, weighted by level; road pieces with and without gaps), the finish line,
// the road and obstacle spawners ahead of the character and the destroyer volume behind it.
#include <algorithm>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine
class LevelManager;
namespace QuarnelEngine::Scripts::Spawner {
class Spawner;
}

namespace scene {

namespace level {
// Walls per level, of about six to twelve seconds each: four on level 1, one more each level, up
// to twenty-two. Levels up to the longest are authored at that length; the generator gives every
// later level the longest one's.
inline constexpr int kFirstLevelWalls = 4;
inline constexpr int kMostWalls = 22;
constexpr int WallsAt(int level) { return level < 1 ? kFirstLevelWalls : std::min(kMostWalls, kFirstLevelWalls + level - 1); }
inline constexpr int kTotalObstacles = kMostWalls;
// Where walls appear: near enough to dig as soon as the pose freezes.
inline constexpr float kObstacleSpawnZ = 16;
// The next wall comes once the last one is this far past the spawner, that is behind the character:
// only one wall is dug at a time.
inline constexpr float kObstacleGap = 20;
inline constexpr float kRoadSpawnZ = 30;
inline constexpr float kDestroyerZ = -12;
inline constexpr float kWallSpeed = 14;
}  // namespace level

struct LevelSpawners {
  QuarnelEngine::Scripts::Spawner::Spawner* road = nullptr;
  QuarnelEngine::Scripts::Spawner::Spawner* obstacles = nullptr;
};

// `finishLine` is the finish line template; the walls are made from `wallShadowLayer` casters.
LevelManager* BuildLevelManager(engine::Scene& s, engine::Transform* managers, engine::SceneObject* finishLine, int wallShadowLayer);
// The road spawner lays the road pieces of the level's road entries: plain road, or road with gaps.
LevelSpawners BuildSpawners(engine::Scene& s, const LevelManager& level);
void BuildDestroyer(engine::Scene& s);

}  // namespace scene
