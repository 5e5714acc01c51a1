#pragma once
// The level manager: it draws each level's walls from the weighted catalogues (once per level
// number while the app runs), hands the level's pieces to the spawners one request at a time,
// keeps the registry of named pools, advances and banks the level when it is won, and sets the dig
// budget (DigBudget) for each run and starts its points over for each wall.
//
// The scene fills it from code before its handlers run: the catalogues (`Obstacles` with their
// `LevelPoolSettings` weight rows, `Tracks`), `_totalObstacles`, `DefaultFinishLine` (a template
// carrying the finish line), `InitialObjectCount`, and optionally authored `Levels`. A spawner with
// `UseLevelManager` asks it for pieces; pools are made on first use by `GetOrAddPool`.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/virtual_camera.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "framework/pooling/object_pool.h"
#include "framework/pooling/pool_registry.h"
#include "framework/tools/persistent_singleton.h"
#include "game/level/level_records.h"

class AnimationsManager;
class RuntimeCircleClipper;

class LevelManager : public QuarnelEngine::Scripts::Tools::PersistentSingleton<LevelManager>,
                     public QuarnelEngine::Scripts::Pooling::PoolRegistry {
 public:
  using ObjectPool = QuarnelEngine::Scripts::Pooling::ObjectPool;

  // Instances every new pool is pre-filled with.
  int InitialObjectCount = 1;
  engine::Ref<engine::SceneObject> DefaultFinishLine;
  engine::Ref<engine::SceneObject> DefaultFinishPart;
  // Levels known so far: authored ones, then every generated one. Only grows.
  std::vector<LevelData> Levels;
  std::vector<ObstacleForEditor> Obstacles;
  std::vector<TrackForEditor> Tracks;
  LevelData _currentLevelData;
  // The pool registry; only grows.
  std::map<std::string, std::shared_ptr<ObjectPool>> _pools;
  int _currentLevel = 0;
  int _roadIndex = 0;
  // Obstacles taken, and once the finish line is out, also the requests after them.
  int _obstacleIndex = 0;
  // Obstacles of every generated level.
  int _totalObstacles = 0;
  // The finish line of this run has been handed out.
  bool _finished = false;
  // The obstacle groups handed out that may still stand on the road: their lanes are clones, not
  // pool instances, so freeing the pools leaves them where a run ended.
  std::vector<engine::Ref<engine::SceneObject>> _obstacleGroups;

  engine::Ref<::AnimationsManager> AnimationsManager;
  // The finger's cut, and its diameters: level 1's is wider, so that a first run forgives a stroke
  // that strays off a limb.
  engine::Ref<RuntimeCircleClipper> Brush;
  float BrushDiameter = 0.6f;
  float FirstLevelBrushDiameter = 0.6f;
  // The level's coins, brought back after each wall is placed.
  std::vector<engine::Ref<engine::SceneObject>> Coin;
  // Live at the finish (priority 11); the menu sets it back to 9.
  engine::Ref<engine::VirtualCamera> WinCamera;

  // Prepares a run: the level of `_currentLevel` (generated on first use), the run's coins cleared,
  // every pooled object back, the dig budget (DigBudget::MaxTouchAmount) and the brush for the level.
  void Reset();
  LevelData GenerateLevelData(int level) { return GenerateLevelData(level, _totalObstacles); }
  // The same with `count` obstacles: how the scene authors levels of their own length.
  LevelData GenerateLevelData(int level, int count);
  // An entry of the weighted list drawn uniformly; the filter does not narrow the choice.
  ObstacleForEditor GenerateObstacle(const std::vector<ObstacleForEditor>& tempObstacles, const std::string& nameFilter);
  // Obstacle groups in order, then the finish line once, then nothing.
  engine::SceneObject* GetFromPool(LevelManagerObjectType objectType) override;
  // Places one lane of an obstacle group under `root` and re-arms the run for its wall.
  void AddObstacle(engine::SceneObject& root, const Obstacle& obstacle, ObstaclePlacement placement);
  std::shared_ptr<ObjectPool> GetOrAddPool(engine::SceneObject& object, std::optional<std::string> poolName) override;
  // Every pooled object back, and the obstacle groups still on the road gone, so the next run
  // starts on an empty road.
  void FreePools();
  // Advances and saves the level and banks the run's coins.
  void NextLevel();
  // Obstacles handed out over the current level's count (the total of a generated level); above 1
  // after the finish. 1 for a level of none.
  float ProgressPercent() const;

  // Waits 1.6 s, then shows every coin of the level again, upright.
  engine::Routine SetCoin();

 protected:
  void OnCreate() override;

 private:
  engine::SceneObject* GetFinishLine();
  engine::SceneObject* GetObstacleGroup(const ObstacleForEditor& obstacle);
  void DestroyObstacleGroups();
};
