#pragma once
// The designers' records of the level generator: catalogue entries with their level-dependent
// weights, and the levels made from them.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "framework/pooling/pool_registry.h"

using QuarnelEngine::Scripts::Pooling::LevelManagerObjectType;

// The lanes of the track an obstacle occupies; 0 (none) gives an empty group.
enum class ObstaclePlacement {
  None = 0,
  Left = 1,
  Center = 2,
  Right = 3,
  LeftAndCenter = 4,
  CenterAndRight = 5,
  LeftAndRight = 6,
  LeftCenterRight = 7,
};

// Up to and including level `Level`, the entry goes into the draw CountInRandomPool times.
struct LevelChance {
  int Level = 0;
  int CountInRandomPool = 1;
};

struct Track {
  // A road piece.
  engine::Ref<engine::SceneObject> Template;
  bool Spawn1stObstacle = false;
  bool Spawn2ndObstacle = false;
};

struct TrackForEditor : Track {
  int Difficulty = 0;
  std::vector<LevelChance> LevelPoolSettings;
};

struct Obstacle {
  int ObjectValueLeft = 0;
  int ObjectValueCenter = 0;
  int ObjectValueRight = 0;
  engine::Ref<engine::SceneObject> Template;
  ::ObstaclePlacement ObstaclePlacement = ::ObstaclePlacement::None;
  // Sideways distance of the left and right lanes from the centre lane, in the group's units.
  float Space = 1.3f;
};

struct ObstacleForEditor : Obstacle {
  int Difficulty = 0;
  std::vector<LevelChance> LevelPoolSettings;
};

struct LevelData {
  int Level = 0;
  // Handed out in order; an entry without a template yields no group.
  std::vector<ObstacleForEditor> Obstacles;
  // One road entry per obstacle; counted, never handed out.
  std::vector<engine::Ref<engine::SceneObject>> Roads;
  engine::Ref<engine::SceneObject> FinishLine;
};
