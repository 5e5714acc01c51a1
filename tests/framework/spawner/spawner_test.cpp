/*
 * Exercises when a Spawner spawns (by distance, by interval, after a delay), what scale and place
 * the new object gets, and what happens when its pools cannot deliver. Each test builds one
 * spawner with Make on the fixture's engine, pool registry and template. It then either calls the
 * spawner directly or steps the engine and watches _lastSpawnedTransform for a change.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "framework/spawner/spawner.h"
#include "support/test_pool_registry.h"

namespace {

using QuarnelEngine::Scripts::Spawner::PoolSettings;
using QuarnelEngine::Scripts::Spawner::Spawner;
using QuarnelEngine::Scripts::Spawner::SpawnerType;

class SpawnerTest : public ::testing::Test {
 protected:
  // A spawner at z that draws from one pool of "Road" templates, whatever the game's state.
  Spawner* Make(SpawnerType type, float z, const std::function<void(Spawner&)>& setup = {}) {
    Spawner* spawner = nullptr;
    scene.Load([&](engine::Scene& s) {
      spawner = s.CreateObject("Spawner")->AddComponent<Spawner>();
      spawner->GetTransform().SetPosition({0, 0, z});
      spawner->Type = type;
      spawner->OnlySpawnWhileGameInProgress = false;
      PoolSettings pool;
      pool.ObjectToPool = road;
      spawner->Pools = {pool};
      // The test's own settings come last, so they override the ones above; a test can turn
      // OnlySpawnWhileGameInProgress back on this way.
      if (setup) setup(*spawner);
    });
    return spawner;
  }
  // Steps until `seconds` have passed, returning the frames (1-based) on which a new object came.
  std::vector<int> SpawnFrames(Spawner* spawner, int frames, float dt) {
    std::vector<int> spawned;
    for (int frame = 1; frame <= frames; ++frame) {
      // The objects are told apart by pointer, so a frame that hands out the same instance again
      // would not be counted.
      const engine::SceneObject* before = spawner->_lastSpawnedTransform.Get();
      engine.Step(dt);
      if (spawner->_lastSpawnedTransform.Get() != before) spawned.push_back(frame);
    }
    return spawned;
  }

  // Members are initialised in this order: scene refers into engine, and both the registry and the
  // template are created in scene, so engine has to come first.
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
  TestPoolRegistry* registry = scene.CreateObject("Registry")->AddComponent<TestPoolRegistry>();
  engine::SceneObject* road = scene.CreateTemplate("Road");
};

TEST_F(SpawnerTest, TheDistanceRuleCountsHalfTheLastObjectsDepth) {
  Spawner* spawner = Make(SpawnerType::Custom, 50, [](Spawner& s) { s.CalculateObjectSize = true; });
  // The threshold is the gap of 2.5 plus half the depth of 4, so 4.5. An object at z 45 is 5 away
  // from the spawner at 50 and lets the next one come; at 45.6 it is only 4.4 away.
  for (const auto& [lastZ, spawns] : {std::pair{45.0f, true}, std::pair{45.6f, false}}) {
    auto* last = scene.CreateObject("Last");
    last->GetTransform().SetPosition({0, 0, lastZ});
    spawner->_lastSpawnedTransform = last;
    spawner->_lastSpawnedSize = {1, 1, 4};
    spawner->_nextSpawnDistance = 2.5f;
    spawner->CheckDistanceSpawn();
    EXPECT_EQ(spawner->_lastSpawnedTransform != last, spawns) << "last object at z " << lastZ;
  }
}

TEST_F(SpawnerTest, ObjectsComeAtTheSpawnerWithARandomScale) {
  Spawner* uniform = Make(SpawnerType::Custom, 7, [](Spawner& s) {
    s.MinimumSize = {0.8f, 5, 5};
    s.MaximumSize = {1.2f, 9, 9};
  });
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject* object = uniform->Spawn();
    ASSERT_NE(object, nullptr);
    // While the ratio is preserved, y and z copy the value drawn for x, so their own ranges of 5
    // to 9 have no effect.
    const engine::Vec3 scale = object->GetTransform().GetLocalScale();
    EXPECT_EQ(scale.y, scale.x);
    EXPECT_EQ(scale.z, scale.x);
    EXPECT_GE(scale.x, 0.8f);
    EXPECT_LE(scale.x, 1.2f);
    EXPECT_EQ(object->GetTransform().GetPosition(), engine::Vec3(0, 0, 7));
    EXPECT_TRUE(object->IsActiveSelf());
  }
  // Now y and z draw from their own ranges: a y of 5 or more cannot be a copy of x, which is at
  // most 1.2.
  uniform->PreserveRatio = false;
  for (int i = 0; i < 20; ++i) {
    const engine::Vec3 scale = uniform->Spawn()->GetTransform().GetLocalScale();
    EXPECT_GE(scale.y, 5);
    EXPECT_LE(scale.z, 9);
  }
}

TEST_F(SpawnerTest, ATimedSpawnerSpawnsAtOnceThenOnceTheIntervalIsExceeded) {
  // Equal bounds fix the random interval at 0.5 s. Four frames of 0.125 s reach exactly that,
  // which is not yet past it.
  Spawner* spawner = Make(SpawnerType::Timed, 0, [](Spawner& s) { s.MinSpawnTime = s.MaxSpawnTime = 0.5f; });
  // 1/8 s frames: the time since a spawn reaches 0.625 s, past the interval, on the fifth frame after it.
  EXPECT_EQ(SpawnFrames(spawner, 11, 0.125f), (std::vector<int>{1, 6, 11}));
}

TEST_F(SpawnerTest, NoneOrSeveralPoolSettingsSpawnNothing) {
  Spawner* spawner = Make(SpawnerType::Custom, 0);
  // The copy is as valid as the original, so it is the count of two that makes Spawn return null.
  spawner->Pools.push_back(spawner->Pools.front());
  EXPECT_EQ(spawner->Spawn(), nullptr);
  spawner->Pools.clear();
  EXPECT_EQ(spawner->Spawn(), nullptr);
}

TEST_F(SpawnerTest, AFullPoolThatMayNotGrowWidensTheGapUntilItsInstanceIsBack) {
  // Set before the spawner is made, so its pool holds a single instance, which PoolCanExpand =
  // false keeps from growing.
  registry->initialCount = 1;
  Spawner* spawner = Make(SpawnerType::Distance, 10, [](Spawner& s) {
    s.Pools[0].PoolCanExpand = false;
    s.MinimumGap = s.MaximumGap = {0, 0, 2};
  });
  engine.Step();
  engine::SceneObject* only = spawner->_lastSpawnedTransform.Get();
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(spawner->_nextSpawnDistance, 2);

  only->GetTransform().SetPosition({0, 0, 7.5f});  // 2.5 past the spawner: the threshold is crossed
  engine.Step();
  EXPECT_EQ(spawner->_lastSpawnedTransform, only) << "nothing came";
  // The failed spawn added another gap to the old one: 2 + 2 = 4.
  EXPECT_EQ(spawner->_nextSpawnDistance, 4);
  engine.Step();
  EXPECT_EQ(spawner->_nextSpawnDistance, 4) << "waits for the wider gap";
  // Now 4.5 from the spawner, past the gap of 4; the pool is still empty, so the gap grows to 6.
  only->GetTransform().SetPosition({0, 0, 5.5f});
  engine.Step();
  EXPECT_EQ(spawner->_nextSpawnDistance, 6);

  // Once the instance is free the next step spawns, although it was last placed 4.5 away and the
  // gap had grown to 6.
  spawner->Pools[0].Pool()->Free(*only);
  engine.Step();
  EXPECT_EQ(spawner->_lastSpawnedTransform, only) << "back in the pool, out again";
  EXPECT_TRUE(only->IsActiveSelf());
  EXPECT_EQ(only->GetTransform().GetPosition().z, 10);
  EXPECT_EQ(spawner->_nextSpawnDistance, 2) << "a fresh gap, not added";
}

TEST_F(SpawnerTest, TheInitialDelayCountsFromCreationNotFromTheRun) {
  Spawner* spawner = Make(SpawnerType::Timed, 0, [](Spawner& s) {
    s.InitialDelay = 3;
    // An interval far longer than the test leaves the initial delay as the only thing that decides
    // the first spawn.
    s.MinSpawnTime = s.MaxSpawnTime = 100;
  });
  const std::vector<int> first = SpawnFrames(spawner, 16, 0.25f);
  EXPECT_EQ(first, (std::vector<int>{12})) << "nothing before 3 s (frame 12 ends at 3 s)";
  // Only about 4 s have passed since creation, so without the reset the 100 s interval would still
  // hold the next spawn back.
  spawner->ResetSpawner();
  EXPECT_EQ(SpawnFrames(spawner, 1, 0.25f), (std::vector<int>{1})) << "a later run is not delayed";
}

TEST_F(SpawnerTest, ByDefaultItWaitsForTheGameInProgress) {
  Spawner* spawner = Make(SpawnerType::Timed, 0, [](Spawner& s) { s.OnlySpawnWhileGameInProgress = true; });
  EXPECT_TRUE(SpawnFrames(spawner, 5, 0.1f).empty());
}

}  // namespace
