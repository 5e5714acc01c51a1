/*
 * Checks how the level manager draws a level from its catalogue, hands out the pieces one by one
 * and moves on to the next level. The usual path is to fill the catalogue in the fixture's setup,
 * call Reset to lay out the current level, and then call GetFromPool for each piece. Requests
 * share _obstacleIndex and _finished, so their order decides what comes back: an obstacle group,
 * the single finish line or null. Tests read and set these fields directly to reach a given point
 * of a run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "framework/helpers/auto_mover.h"
#include "framework/pooling/die.h"
#include "framework/pooling/poolable_object.h"
#include "game/finish/score_manager.h"
#include "game/level/level_weights.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_manager.h"
#include "game/wall/dig_budget.h"
#include "game/wall/runtime_circle_clipper.h"
#include "level_fixture.h"

namespace {

using QuarnelEngine::Scripts::Helpers::AutoMover;
using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Pooling::PoolableObject;
using Type = LevelManagerObjectType;

// Four obstacles drawn from two walls, one road piece.
void FourWalls(engine::Scene& s, LevelManager& level) {
  // The number of obstacles drawn for a level, not the size of the catalogue, so entries repeat
  // here.
  level._totalObstacles = 4;
  level.Obstacles = {LevelFixture::Entry(s, "Wall"), LevelFixture::Entry(s, "Arch")};
  level.Tracks = {LevelFixture::Road(s, "Road")};
}

// Pieces are clones of the templates, hence the suffix. A null piece gives false, so a missing one
// fails the expectation instead of crashing the test.
bool IsFinishLine(const engine::SceneObject* piece) { return piece && piece->GetName() == "Finish Line(Clone)"; }
// An obstacle comes as a group named after its template, such as WallRoot, with the lanes as its
// children.
bool IsGroup(const engine::SceneObject* piece) { return piece && piece->GetName().ends_with("Root"); }

TEST(LevelWeightTest, TheNearestRowAtOrAboveTheLevelGivesTheWeight) {
  // The rows are out of order on purpose: level 4 skips the row for 3 and takes the one for 8,
  // weight 2. Level 9 lies above both rows and falls back to 1.
  const std::vector<LevelChance> rows = {{8, 2}, {3, 5}};
  struct Case {
    int level, weight;
  };
  for (const Case c : {Case{1, 5}, Case{3, 5}, Case{4, 2}, Case{8, 2}, Case{9, 1}})
    EXPECT_EQ(WeightAt(rows, c.level), c.weight) << "level " << c.level;
  // Without rows the weight is 1, so an entry with no table can still be drawn.
  EXPECT_EQ(WeightAt({}, 4), 1);
  EXPECT_EQ(WeightAt({{5, 0}, {5, 3}}, 4), 0) << "equal rows keep their table order";
}

TEST(LevelManagerTest, AWeightOfZeroKeepsTheEntryOutOfTheLevel) {
  LevelFixture f([](engine::Scene& s, LevelManager& level) {
    level._totalObstacles = 12;
    // At level 3 the nearest row is the one for 5, with weight 0, so the Saw cannot be drawn; the
    // Wall has no rows and weighs 1.
    level.Obstacles = {LevelFixture::Entry(s, "Saw", ObstaclePlacement::Center, {{5, 0}, {9, 4}}), LevelFixture::Entry(s, "Wall")};
    level.Tracks = {LevelFixture::Road(s, "Road")};
  });
  // Set before Reset, which lays out whatever level is current.
  f.level->_currentLevel = 3;
  f.level->Reset();
  EXPECT_EQ(f.Layout(), std::vector<std::string>(12, "Wall"));
  // One road entry is drawn for each obstacle.
  EXPECT_EQ(f.level->_currentLevelData.Roads.size(), 12u);
}

TEST(LevelManagerTest, ObstaclesThenTheFinishLineThenNothing) {
  LevelFixture f(FourWalls);
  f.level->Reset();
  EXPECT_EQ(f.level->_currentLevelData.Obstacles.size(), 4u);
  EXPECT_EQ(f.level->_currentLevelData.Roads.size(), 4u);
  // Each request moves _obstacleIndex on by one, so after the fourth the progress is 4 / 4.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsGroup(f.level->GetFromPool(Type::Obstacles))) << "request " << i + 1;
  EXPECT_FLOAT_EQ(f.level->ProgressPercent(), 1);
  EXPECT_TRUE(IsFinishLine(f.level->GetFromPool(Type::Obstacles)));
  EXPECT_EQ(f.level->_obstacleIndex, 4) << "the finish line is not counted";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.level->GetFromPool(Type::Obstacles), nullptr);
  // Requests past the end return null but still count, 4 + 3 = 7, and the progress is not capped:
  // 7 / 4 = 1.75.
  EXPECT_EQ(f.level->_obstacleIndex, 7);
  EXPECT_FLOAT_EQ(f.level->ProgressPercent(), 1.75f);
  EXPECT_EQ(f.level->GetFromPool(Type::Roads), nullptr);
  EXPECT_EQ(f.level->_obstacleIndex, 8) << "a road request counts against the used-up obstacles";
  EXPECT_EQ(f.level->_roadIndex, 0);
}

// The finish line is handed out once, to whichever request gets it first. A road request can take
// it before any obstacle has come, and the fifth obstacle request then gets null instead.
TEST(LevelManagerTest, AFirstRoadRequestTakesTheFinishLine) {
  LevelFixture f(FourWalls);
  f.level->Reset();
  EXPECT_TRUE(IsFinishLine(f.level->GetFromPool(Type::Roads)));
  EXPECT_TRUE(f.level->_finished);
  EXPECT_EQ(f.level->GetFromPool(static_cast<Type>(0)), nullptr) << "0 is served like a road";
  // While obstacles are left, road requests do not move the index; in the test above they do,
  // because the obstacles are used up.
  EXPECT_EQ(f.level->_obstacleIndex, 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsGroup(f.level->GetFromPool(Type::Obstacles)));
  EXPECT_EQ(f.level->GetFromPool(Type::Obstacles), nullptr);
  EXPECT_EQ(f.level->_obstacleIndex, 5);
}

TEST(LevelManagerTest, AGroupHasOneMoverAndItsLanesSpacedAcrossTheTrack) {
  LevelFixture f([](engine::Scene& s, LevelManager& level) {
    level._totalObstacles = 1;
    ObstacleForEditor wall = LevelFixture::Entry(s, "Wall", ObstaclePlacement::LeftAndRight);
    // Each coordinate is different from 0 to show what becomes of it: x is kept and shifted by 1.3
    // to either side, giving -0.8 and 1.8, y is dropped and z is kept.
    wall.Template->GetTransform().SetPosition({0.5f, 2, 3});
    level.Obstacles = {wall};
    level.Tracks = {LevelFixture::Road(s, "Road")};
  });
  auto* shadow = f.Scene().CreateObject("Shadow Figure");
  f.gameManager->ShadowCharacter = shadow;
  // Leftovers of an earlier wall: the flag, the count and the touch points must all be cleared by
  // the time the new group has been served.
  f.gameManager->IsBump = true;
  f.gameManager->RigTriggerCount = 3;
  DigBudget::Instance()->BlockTouchPoints = {{1, 1}};
  f.level->Reset();

  engine::SceneObject* root = f.level->GetFromPool(Type::Obstacles);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "WallRoot");
  EXPECT_NE(root->GetComponent<Die>(), nullptr);
  EXPECT_EQ(root->GetTransform().GetPosition(), engine::Vec3(0));
  ASSERT_EQ(root->GetTransform().GetChildCount(), 2u);
  engine::Transform* left = root->GetTransform().GetChild(0);
  engine::Transform* right = root->GetTransform().GetChild(1);
  EXPECT_NEAR(left->GetLocalPosition().x, 0.5f - 1.3f, 1e-6f);
  EXPECT_NEAR(right->GetLocalPosition().x, 0.5f + 1.3f, 1e-6f);
  EXPECT_EQ(left->GetLocalPosition().y, 0) << "the template's height is dropped";
  EXPECT_EQ(left->GetLocalPosition().z, 3);

  // The lanes travel as children of the root, so its single mover carries both at the same speed.
  const auto movers = root->GetComponents<AutoMover>();
  ASSERT_EQ(movers.size(), 1u);
  EXPECT_EQ(movers[0]->Speed, 14);
  EXPECT_EQ(movers[0]->Direction, engine::Vec3(0, 0, -1));
  EXPECT_EQ(movers[0]->MovementSpace, engine::Space::World);

  EXPECT_EQ(shadow->GetTransform().GetParent(), right) << "the shadow figure ends on the last lane";
  // Relative to the lane, so the figure travels with the wall.
  EXPECT_EQ(shadow->GetTransform().GetLocalPosition(), engine::Vec3(0, -0.52f, -10));
  EXPECT_TRUE(DigBudget::Instance()->BlockTouchPoints.empty());
  EXPECT_FALSE(f.gameManager->IsBump);
  EXPECT_EQ(f.gameManager->RigTriggerCount, 0);

  // The group starts at z 0 and its mover points along -z, so a single step is enough to make z
  // negative.
  f.Engine().Step();
  EXPECT_LT(root->GetTransform().GetPosition().z, 0) << "the group travels toward the character";
}

TEST(LevelManagerTest, PlacingAWallArmsTheBumpTestAndFreezesTheDance) {
  LevelFixture f(FourWalls);
  auto* bump = f.Scene().CreateObject("Bump Figure")->AddComponent<BumpManager>();
  // The figures are hooked up before the request, because serving the wall is what hands its mover
  // to the bump test and starts the delay before the freeze.
  f.gameManager->BumpCharacter = bump;
  auto* shadowAnimator = f.Scene().CreateObject("Shadow Figure")->AddComponent<engine::Animator>();
  auto* animations = f.Scene().CreateObject("Animations")->AddComponent<AnimationsManager>();
  animations->ShadowCharacterAnimator = shadowAnimator;
  f.level->AnimationsManager = animations;
  f.level->Reset();

  engine::SceneObject* root = f.level->GetFromPool(Type::Obstacles);
  EXPECT_EQ(bump->_autoMover, root->GetComponent<AutoMover>());
  // 84 steps at 60 a second are 1.4 s, just short of the 1.5 s delay; the 12 steps that follow
  // bring it to 1.6 s, just past it.
  for (int i = 0; i < 60 * 1.4; ++i) f.Engine().Step();
  EXPECT_EQ(shadowAnimator->GetSpeed(), 1);
  for (int i = 0; i < 12; ++i) f.Engine().Step();
  EXPECT_EQ(shadowAnimator->GetSpeed(), 0) << "the pose is held 1.5 s after the wall was placed";
}

TEST(LevelManagerTest, AnEntryWithoutTemplateOrLanesStillCountsAsServed) {
  LevelFixture f([](engine::Scene& s, LevelManager& level) {
    level._totalObstacles = 1;
    level.Obstacles = {LevelFixture::Entry(s, "Wall", ObstaclePlacement::None)};
    level.Tracks = {LevelFixture::Road(s, "Road")};
  });
  f.level->Reset();
  engine::SceneObject* empty = f.level->GetFromPool(Type::Obstacles);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetTransform().GetChildCount(), 0u) << "no placement: an empty group";

  // Replaces the generated list with one entry that has no template, and sets the index back so
  // that this entry is served next.
  f.level->_currentLevelData.Obstacles = {ObstacleForEditor{}};
  f.level->_obstacleIndex = 0;
  // Null here does not mean that the level is over: the entry is skipped, and the index still
  // moves on.
  EXPECT_EQ(f.level->GetFromPool(Type::Obstacles), nullptr);
  EXPECT_EQ(f.level->_obstacleIndex, 1);
}

TEST(LevelManagerTest, PoolKeysDropCloneMarksSpacesAndFirstOrdinals) {
  LevelFixture f;
  engine::Scene& s = f.Scene();
  LevelManager& level = *f.level;
  // No name is given, so the key comes from the object itself: from its PoolName if it has one, as
  // below, otherwise from its cleaned name.
  auto pool = [&](const char* name) { return level.GetOrAddPool(*s.CreateObject(name), std::nullopt); };
  const auto road = pool("Road");
  EXPECT_EQ(pool("Road (1)(Clone)"), road);
  // Only the ordinal (1) is dropped. (2) stays in the key, without the space, and so gets a pool
  // of its own.
  EXPECT_NE(pool("Road (2)"), road);
  EXPECT_EQ(level._pools.count("Road(2)"), 1u);
  const auto coins = pool("Coin Image");
  EXPECT_EQ(pool("Coin Image(Clone)"), coins);
  EXPECT_EQ(level._pools.count("CoinImage"), 1u);

  auto* named = s.CreateObject("Pick Up");
  named->AddComponent<PoolableObject>()->PoolName = "Gems";
  EXPECT_EQ(level.GetOrAddPool(*named, std::nullopt), level._pools["Gems"]) << "the object's PoolName first";
  // Only a missing name falls back to the object's PoolName; an empty string counts as given and
  // does not lead to Gems.
  EXPECT_EQ(level.GetOrAddPool(*named, std::string()), level._pools[""]) << "an empty name given is a name of its own";
  EXPECT_EQ(level._pools["Gems"]->ObjectToPool, named) << "a live object becomes the template";
}

TEST(LevelManagerTest, ResetReturnsPooledObjectsAndSetsTheDigBudgetAndTheBrush) {
  LevelFixture f(FourWalls);
  auto* brush = f.Scene().CreateObject("Brush")->AddComponent<RuntimeCircleClipper>();
  f.level->Brush = brush;
  f.level->BrushDiameter = 0.6f;
  f.level->FirstLevelBrushDiameter = 0.75f;
  struct Case {
    int level;
    float budget;
    float brush;
  };
  // The budget falls in steps: 50 at levels 1 and 2, 45 from 3 to 5, 40 from 6 to 9 and 35 at 10.
  // The wider brush belongs to level 1 alone. The list ends with level 1 again to show that Reset
  // also raises both values, rather than only lowering them.
  for (const Case c : {Case{1, 50, 0.75f}, Case{2, 50, 0.6f}, Case{3, 45, 0.6f}, Case{5, 45, 0.6f}, Case{6, 40, 0.6f},
                       Case{9, 40, 0.6f}, Case{10, 35, 0.6f}, Case{1, 50, 0.75f}}) {
    f.level->_currentLevel = c.level;
    f.level->Reset();
    EXPECT_EQ(DigBudget::Instance()->MaxTouchAmount, c.budget) << "level " << c.level;
    EXPECT_EQ(brush->diameter, c.brush) << "level " << c.level;
  }
  ScoreManager::Instance()->_currentLevelCoin = 9;
  // Four obstacles and then the finish line, so that a clone of it is in play when Reset is
  // called.
  for (int i = 0; i < 5; ++i) f.level->GetFromPool(Type::Obstacles);
  engine::Ref<engine::SceneObject> finish(f.Scene().FindObject("Finish Line(Clone)"));
  ASSERT_TRUE(finish);
  ASSERT_TRUE(finish->IsActiveSelf());
  f.level->Reset();
  // Going back to the pool switches the object off without destroying it, so the reference taken
  // before the reset can still be read.
  EXPECT_FALSE(finish->IsActiveSelf());
  EXPECT_EQ(ScoreManager::Instance()->_currentLevelCoin, 0);
  EXPECT_EQ(f.level->_obstacleIndex, 0);
  EXPECT_FALSE(f.level->_finished);
}

TEST(LevelManagerTest, AReplayedLevelIsTheSameLevelAndTheSeedReproducesIt) {
  const auto layouts = [](std::uint64_t seed) {
    LevelFixture f([](engine::Scene& s, LevelManager& level) {
      level._totalObstacles = 8;
      level.Obstacles = {LevelFixture::Entry(s, "Wall"), LevelFixture::Entry(s, "Arch"), LevelFixture::Entry(s, "Gate")};
      level.Tracks = {LevelFixture::Road(s, "Road"), LevelFixture::Road(s, "Bridge")};
    });
    // Seeded after the fixture is built and right before the first level, so that the draws for
    // the levels start from the same point on each call.
    engine::Random::Seed(seed);
    std::vector<std::vector<std::string>> seen;
    for (int level : {1, 2, 1}) {  // level 1 again: a replay after a game over
      f.level->_currentLevel = level;
      f.level->Reset();
      seen.push_back(f.Layout());
      engine::Random::Range(0, 100);  // whatever else draws in between
    }
    // Three resets leave two stored levels, as the second visit to level 1 reads the stored one.
    EXPECT_EQ(f.level->Levels.size(), 2u) << "a known level is not generated again";
    return seen;
  };
  const auto first = layouts(42);
  // The generator has moved on by the third reset, so equal layouts show that the level was kept
  // and not drawn again.
  EXPECT_EQ(first[2], first[0]);
  EXPECT_EQ(layouts(42), first) << "the same seed, the same levels";
  // Eight draws from three entries allow 3^8 = 6561 layouts, so different seeds are unlikely to
  // agree by chance.
  EXPECT_NE(layouts(43)[0], first[0]);
}

TEST(LevelManagerTest, AnEmptyCatalogueGivesALevelOfTheFinishLineAlone) {
  LevelFixture f([](engine::Scene& s, LevelManager& level) {
    level._totalObstacles = 3;
    // The catalogue is not empty as a list, but the row for 99 gives its only entry weight 0 at
    // level 1, which leaves nothing to draw.
    level.Obstacles = {LevelFixture::Entry(s, "Wall", ObstaclePlacement::Center, {{99, 0}})};
    level.Tracks = {LevelFixture::Road(s, "Road")};
  });
  // Keeps the expected error out of the test output; the log still records it for the check below.
  engine::Log::SetEcho(false);
  f.level->Reset();
  engine::Log::SetEcho(true);
  // Compares the whole list, so a second error would fail too. The fixture clears the log when it
  // is built, which keeps errors of earlier tests out.
  EXPECT_EQ(engine::Log::Errors(), std::vector<std::string>{"Level 1 has no obstacle to draw; it is the finish line alone"});
  EXPECT_TRUE(IsFinishLine(f.level->GetFromPool(Type::Obstacles)));
  f.level->_totalObstacles = 0;
  EXPECT_FLOAT_EQ(f.level->ProgressPercent(), 1) << "no division by zero";
}

TEST(LevelManagerTest, NextLevelAdvancesBanksTheRunsCoinsAndSaves) {
  LevelFixture f(FourWalls);
  DataManager* data = DataManager::Instance();
  data->Coins = 10;
  EXPECT_EQ(f.level->_currentLevel, 1) << "read from the saved data on creation";
  f.level->Reset();
  // Set after Reset, which would clear it; NextLevel then banks 10 + 7 = 17.
  ScoreManager::Instance()->_currentLevelCoin = 7;
  f.level->NextLevel();
  EXPECT_EQ(f.level->_currentLevel, 2);
  EXPECT_EQ(data->Level, 2);
  EXPECT_EQ(data->Coins, 17);
  EXPECT_EQ(ScoreManager::Instance()->_currentLevelCoin, 7) << "cleared by the next Reset, not here";
  EXPECT_TRUE(std::filesystem::exists(f.DataDir() / "GD" / "Quarnel.dat"));
  // At the highest level NextLevel keeps the number as it is instead of adding one.
  f.level->_currentLevel = DataManager::MaxLevel;
  f.level->NextLevel();
  EXPECT_EQ(data->Level, DataManager::MaxLevel) << "the last level is played again, never overflowed";
}

}  // namespace
