#include "game/scene/level_setup.h"

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "framework/helpers/auto_mover.h"
#include "framework/pooling/poolable_object.h"
#include "framework/spawner/spawner.h"
#include "framework/variables/layer_name.h"
#include "game/level/level_manager.h"
#include "game/level/poolable_object_destroyer.h"
#include "game/level/level_road_pieces.h"
#include "game/scene/props_setup.h"
#include "game/scene/shapes.h"
#include "game/scene/wall_template.h"
#include "game/scene/world_setup.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec3;
using QuarnelEngine::Scripts::Helpers::AutoMover;
using QuarnelEngine::Scripts::Pooling::PoolableObject;
using QuarnelEngine::Scripts::Spawner::Spawner;
using QuarnelEngine::Scripts::Spawner::SpawnerType;

// A road piece lives while it crosses from the road spawner to behind the camera.
constexpr float kRoadPieceLifeTime = (level::kRoadSpawnZ + 20) / (level::kWallSpeed / 10);
constexpr int kAlways = 1000;

struct Entry {
  const char* wall;
  ObstaclePlacement placement;
  std::vector<LevelChance> weights;
};

// Centre walls from the start; two lanes from level 3, one side lane from 4, three lanes from 5.
const std::vector<Entry>& Catalogue() {
  static const std::vector<Entry> entries = {
      {"Wall", ObstaclePlacement::Center, {{2, 6}, {5, 3}, {kAlways, 1}}},
      {"Wall Mint", ObstaclePlacement::Center, {{2, 6}, {5, 3}, {kAlways, 1}}},
      {"Wall Berry", ObstaclePlacement::Center, {{2, 4}, {5, 3}, {kAlways, 1}}},
      {"Wall Sky", ObstaclePlacement::LeftAndCenter, {{2, 0}, {5, 2}, {kAlways, 3}}},
      {"Wall", ObstaclePlacement::CenterAndRight, {{2, 0}, {5, 2}, {kAlways, 3}}},
      {"Wall Mint", ObstaclePlacement::Left, {{3, 0}, {kAlways, 2}}},
      {"Wall Berry", ObstaclePlacement::Right, {{3, 0}, {kAlways, 2}}},
      {"Wall Sky", ObstaclePlacement::LeftAndRight, {{4, 0}, {kAlways, 2}}},
      {"Wall", ObstaclePlacement::LeftCenterRight, {{4, 0}, {kAlways, 2}}},
      {"Wall Bomb", ObstaclePlacement::Center, {{2, 0}, {kAlways, 2}}},
      {"Wall Thorns", ObstaclePlacement::Center, {{2, 0}, {kAlways, 2}}},
  };
  return entries;
}

struct WallColours {
  const char* name;
  WallLook look;
};

const std::vector<WallColours>& WallLooks() {
  static const std::vector<WallColours> looks = {
      // Sand, not orange: the character's shirt is orange and stands before the wall.
      {"Wall", {{0.93f, 0.83f, 0.6f, 1}, {0.68f, 0.57f, 0.38f, 1}}},
      {"Wall Mint", {{0.45f, 0.85f, 0.7f, 1}, {0.25f, 0.55f, 0.45f, 1}}},
      {"Wall Berry", {{0.9f, 0.45f, 0.65f, 1}, {0.6f, 0.25f, 0.42f, 1}}},
      // Lavender, not the sky's light blue: the wall's edge against the sky reads.
      {"Wall Sky", {{0.7f, 0.62f, 0.96f, 1}, {0.45f, 0.38f, 0.72f, 1}}},
  };
  return looks;
}

// A stretch of road with its lane lines, moving toward the character; `gap` cuts a pit into each
// outer lane's edge, where the character never runs unless it steers there.
engine::SceneObject* BuildRoadPiece(engine::Scene& s, const char* name, bool gap) {
  engine::SceneObject* root = s.CreateTemplate(name);
  engine::Transform* t = &root->GetTransform();
  const float length = world::kRoadPieceLength;
  t->SetPosition(Vec3(0, 0.002f, 0));
  for (float x : {-world::kLaneSpace / 2, world::kLaneSpace / 2})
    for (float z : {-length / 4, length / 4})
      Shape(s, "Lane Line", t, engine::MakeCubeMesh(1), world::kLaneLineColor, Vec3(x, 0.005f, z), Vec3(0.15f, 0.01f, length / 4));
  if (gap) {
    const int gapLayer = engine::Layers::NameToLayer(QuarnelEngine::Scripts::Variables::LayerName::Gap);
    for (float x : {-world::kRoadWidth / 2 + 0.8f, world::kRoadWidth / 2 - 0.8f}) {
      auto* pit = Shape(s, "Gap", t, engine::MakeCubeMesh(1), Color(0.05f, 0.05f, 0.08f, 1), Vec3(x, 0.006f, 0), Vec3(1.4f, 0.01f, length / 2));
      if (gapLayer >= 0) pit->SetLayer(gapLayer);
      auto* fall = pit->AddComponent<engine::BoxCollider>();
      fall->SetIsTrigger(true);
      fall->SetSize(Vec3(1, 100, 1));
    }
  }
  // The surface: its bounds are the piece's size for the road spawner's spacing.
  root->AddComponent<engine::MeshFilter>()->mesh = MakeStripMesh(world::kRoadWidth, length, 2);
  auto* surface = root->AddComponent<engine::MeshRenderer>();
  surface->shadowCasting = engine::ShadowCasting::Off;
  surface->GetMaterial()->SetColor(world::kRoadColor);
  auto* mover = root->AddComponent<AutoMover>();
  mover->Speed = level::kWallSpeed;
  mover->Direction = Vec3(0, 0, -1);
  auto* poolable = root->AddComponent<PoolableObject>();
  poolable->LifeTime = kRoadPieceLifeTime;
  // Back to the road spawner's pool, which is keyed by the template's name; an empty name is a pool of its own.
  poolable->PoolName = name;
  return root;
}

// A lane of an obstacle: the wall, and what the destroyer behind the character recognises.
engine::SceneObject* BuildObstacleTemplate(engine::Scene& s, const WallColours& colours, int wallShadowLayer) {
  engine::SceneObject* root = BuildWallTemplate(s, colours.name, colours.look, wallShadowLayer);
  auto* marker = root->AddComponent<engine::BoxCollider>();
  marker->SetIsTrigger(true);
  marker->SetSize(Vec3(0.5f));
  root->AddComponent<PoolableObject>()->PoolName = "Wall";
  return root;
}

}  // namespace

LevelManager* BuildLevelManager(engine::Scene& s, engine::Transform* managers, engine::SceneObject* finishLine, int wallShadowLayer) {
  auto* level = s.CreateObject("LevelManager", managers)->AddComponent<LevelManager>();
  // Pools start empty: a pooled object's template may be a live wall, which must not be copied.
  level->InitialObjectCount = 0;
  level->_totalObstacles = level::kTotalObstacles;
  level->DefaultFinishLine = finishLine;

  std::vector<std::pair<std::string, engine::SceneObject*>> walls;
  for (const WallColours& colours : WallLooks()) walls.emplace_back(colours.name, BuildObstacleTemplate(s, colours, wallShadowLayer));
  // Centre lanes with props on the road beside the wall; their catalogue rows keep them out of levels 1 and 2.
  engine::SceneObject* bombWall = BuildObstacleTemplate(s, {"Wall Bomb", WallLooks()[0].look}, wallShadowLayer);
  BuildBomb(s, &bombWall->GetTransform(), Vec3(2.7f, 0, -0.8f));
  walls.emplace_back("Wall Bomb", bombWall);
  engine::SceneObject* thornWall = BuildObstacleTemplate(s, {"Wall Thorns", WallLooks()[3].look}, wallShadowLayer);
  BuildThorns(s, &thornWall->GetTransform(), Vec3(-3.0f, 0, -1.2f), 2, 4);
  BuildThorns(s, &thornWall->GetTransform(), Vec3(2.4f, 0, -1.2f), 2, 4);
  walls.emplace_back("Wall Thorns", thornWall);
  for (const Entry& entry : Catalogue()) {
    ObstacleForEditor obstacle;
    for (const auto& [name, wallTemplate] : walls)
      if (name == entry.wall) obstacle.Template = wallTemplate;
    obstacle.ObstaclePlacement = entry.placement;
    obstacle.Space = world::kLaneSpace;
    obstacle.Difficulty = entry.placement == ObstaclePlacement::Center ? 1 : 2;
    obstacle.LevelPoolSettings = entry.weights;
    level->Obstacles.push_back(obstacle);
  }
  TrackForEditor road;
  road.Template = BuildRoadPiece(s, "Road", false);
  road.Spawn1stObstacle = true;
  level->Tracks.push_back(road);
  TrackForEditor gapped;
  gapped.Template = BuildRoadPiece(s, "Road Gap", true);
  gapped.Difficulty = 2;
  gapped.LevelPoolSettings = {{3, 0}, {kAlways, 1}};
  level->Tracks.push_back(gapped);
  // The levels that grow, drawn from the catalogues as the generator draws every level.
  for (int n = 1; level::WallsAt(n) < level::kMostWalls; ++n) level->GenerateLevelData(n, level::WallsAt(n));
  return level;
}

LevelSpawners BuildSpawners(engine::Scene& s, const LevelManager& level) {
  LevelSpawners spawners;
  auto* obstacleObject = s.CreateObject("Obstacle Spawner");
  obstacleObject->GetTransform().SetPosition(Vec3(0, 0, level::kObstacleSpawnZ));
  spawners.obstacles = obstacleObject->AddComponent<Spawner>();
  spawners.obstacles->Type = SpawnerType::Distance;
  spawners.obstacles->UseLevelManager = true;
  spawners.obstacles->ObjectType = QuarnelEngine::Scripts::Pooling::LevelManagerObjectType::Obstacles;
  spawners.obstacles->MinimumGap = spawners.obstacles->MaximumGap = Vec3(level::kObstacleGap);

  auto* roadObject = s.CreateObject("Road Spawner");
  roadObject->GetTransform().SetPosition(Vec3(0, 0, level::kRoadSpawnZ));
  // Before the spawner: it picks the piece the coming wall's road entry calls for.
  roadObject->AddComponent<LevelRoadPieces>()->_plainPiece = level.Tracks.front().Template;
  spawners.road = roadObject->AddComponent<Spawner>();
  spawners.road->Type = SpawnerType::Distance;
  QuarnelEngine::Scripts::Spawner::PoolSettings pieces;
  pieces.ObjectToPool = level.Tracks.front().Template;
  spawners.road->Pools.push_back(pieces);
  // Piece after piece: the next one when the last is a whole length past the spawner.
  spawners.road->CalculateObjectSize = true;
  spawners.road->MinimumGap = spawners.road->MaximumGap = Vec3(world::kRoadPieceLength / 2);
  return spawners;
}

void BuildDestroyer(engine::Scene& s) {
  auto* object = s.CreateObject("Destroyer");
  object->GetTransform().SetPosition(Vec3(0, 1, level::kDestroyerZ));
  auto* volume = object->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize(Vec3(world::kRoadWidth + 4, 10, 2));
  object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  object->AddComponent<PoolableObjectDestroyer>();
}

}  // namespace scene
