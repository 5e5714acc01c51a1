// The authored road spawner lays the level's road entries: the pieces with gaps that the level
// generator drew for a wall are the ones on the road while that wall comes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "framework/managers/game_manager.h"
#include "framework/pooling/poolable_object.h"
#include "game/level/level_manager.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Pooling::PoolableObject;

struct Road {
  int plain = 0, gapped = 0;
};

Road RoadInPlay(const engine::Scene& scene) {
  Road road;
  for (const auto* piece : scene.FindAllOfType<PoolableObject>()) {
    const std::string& name = piece->GetSceneObject().GetName();
    if (name.rfind("Road Gap", 0) == 0) ++road.gapped;
    else if (name.rfind("Road", 0) == 0) ++road.plain;
  }
  return road;
}

TEST(LevelRoadPiecesTest, TheRoadSpawnerLaysTheRoadEntryOfTheComingWall) {
  HeadlessGame game;
  game.Engine().Step();
  LevelManager* level = LevelManager::Instance();
  GameManager::Instance()->SwitchState("GameInProgress");
  game.Engine().RunFrames(2);
  // Level 1 draws no gaps; before the first wall the road is plain.
  EXPECT_EQ(RoadInPlay(game.Scene()).gapped, 0);
  for (const auto& road : level->_currentLevelData.Roads) EXPECT_EQ(road.Get(), level->Tracks.front().Template.Get());

  engine::SceneObject* gapped = level->Tracks.back().Template.Get();
  ASSERT_EQ(gapped->GetName(), "Road Gap");
  for (auto& road : level->_currentLevelData.Roads) road = gapped;
  // A piece is laid every 5.7 s; the first wall reaches the character after about 11 s.
  game.Engine().RunFrames(11 * 60);
  ASSERT_EQ(GameManager::Instance()->CurrentState->GetName(), "GameInProgress");
  const Road road = RoadInPlay(game.Scene());
  EXPECT_GE(road.gapped, 1) << "a piece laid while the first wall comes";
  EXPECT_GT(road.plain, 0) << "the plain pieces laid before it are still on the road";
}

TEST(LevelRoadPiecesTest, LaterLevelsDrawRoadWithGaps) {
  HeadlessGame game;
  LevelManager* level = LevelManager::Instance();
  int gapped = 0, roads = 0;
  for (int number = 4; number < 14; ++number)
    for (const auto& road : level->GenerateLevelData(number).Roads) {
      gapped += road->GetName() == "Road Gap";
      ++roads;
    }
  // Plain and gapped roads weigh the same there.
  EXPECT_GT(gapped, roads / 5);
  EXPECT_LT(gapped, roads * 4 / 5);
}

}  // namespace
