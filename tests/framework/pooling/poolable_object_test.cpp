/*
 * Tests the component that links an object to its pool. On the first frame it asks the registry
 * for the pool with its PoolName, and from then on Destroy gives the object back instead of
 * removing it. A life time above zero does the same after a delay, counted from the latest
 * activation. The size used for placing comes from the object's own collider or renderer.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "framework/pooling/object_pool.h"
#include "framework/pooling/pool_registry.h"
#include "framework/pooling/poolable_object.h"
#include "support/test_pool_registry.h"

namespace {

using namespace QuarnelEngine::Scripts::Pooling;

class PoolableObjectTest : public ::testing::Test {
 protected:
  // The object's name and the pool's name differ on purpose, so a lookup by the wrong one is
  // noticed.
  PoolableObject* Pooled(float lifeTime) {
    auto* object = scene.CreateObject("Coin Image");
    auto* poolable = object->AddComponent<PoolableObject>();
    poolable->LifeTime = lifeTime;
    poolable->PoolName = "Coins";
    return poolable;
  }
  // Counts 60 frames to the second and rounds to the nearest frame: 2.9 s is 174 frames and 0.2 s
  // is 12.
  void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step();
  }

  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
  // Created with the fixture, so it is in the scene before a pooled object has its first frame.
  TestPoolRegistry* registry = scene.CreateObject("Registry")->AddComponent<TestPoolRegistry>();
};

TEST_F(PoolableObjectTest, FindsItsPoolByNameOnTheFirstFrameAndReturnsItself) {
  PoolableObject* poolable = Pooled(0);
  // Before the first frame there is no pool to return to, so the call leaves the object active.
  poolable->Destroy();
  EXPECT_TRUE(poolable->GetSceneObject().IsActiveSelf()) << "no pool before the first frame";
  engine.Step();
  ASSERT_EQ(registry->pools.count("Coins"), 1u) << "PoolName, not the object's name";
  poolable->Destroy();
  EXPECT_FALSE(poolable->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(registry->pools["Coins"]->FreeInstances.back(), &poolable->GetSceneObject());
}

TEST_F(PoolableObjectTest, WithoutARegistryItNeverGetsAPool) {
  scene.Destroy(&registry->GetSceneObject());
  engine.Step();
  PoolableObject* poolable = Pooled(0.5f);
  // Runs past the life time of 0.5 s: without a pool neither the timer nor the explicit call takes
  // the object away.
  RunSeconds(1);
  poolable->Destroy();
  EXPECT_TRUE(poolable->GetSceneObject().IsActiveSelf());
}

TEST_F(PoolableObjectTest, LifeTimeCountsFromTheLatestActivation) {
  PoolableObject* poolable = Pooled(3);
  engine::SceneObject& object = poolable->GetSceneObject();
  engine.Step();
  // The test shares ownership of the pool and works on the same one the object found.
  std::shared_ptr<ObjectPool> pool = registry->pools["Coins"];
  RunSeconds(1);
  pool->Free(object);
  RunSeconds(1);
  ASSERT_EQ(pool->Get(), &object);
  // A call left from the first activation would fire within this stretch. The new one is due 3 s
  // after the Get, so the object is active at 2.9 s and gone at 3.1 s.
  RunSeconds(2.9f);
  EXPECT_TRUE(object.IsActiveSelf()) << "the first activation's call was cancelled with the Free";
  RunSeconds(0.2f);
  EXPECT_FALSE(object.IsActiveSelf());
  EXPECT_TRUE(pool->HasFreeInstance());
}

TEST_F(PoolableObjectTest, SizeComesFromTheOwnColliderElseTheOwnRendererElseStays) {
  auto* boxed = scene.CreateObject("Boxed");
  boxed->GetTransform().SetLocalScale({2, 1, 1});
  boxed->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 3});
  // The collider's size is multiplied by the object's scale: (1, 2, 3) times (2, 1, 1) is (2, 2,
  // 3).
  EXPECT_EQ(boxed->AddComponent<PoolableObject>()->Size(), engine::Vec3(2, 2, 3));

  auto* drawn = scene.CreateObject("Drawn");
  drawn->AddComponent<engine::MeshFilter>()->mesh = engine::MakeCubeMesh();
  drawn->AddComponent<engine::MeshRenderer>();
  drawn->GetTransform().SetLocalScale({1, 4, 1});
  // With no collider the drawn bounds count: a cube of side 1 scaled by (1, 4, 1).
  EXPECT_EQ(drawn->AddComponent<PoolableObject>()->Size(), engine::Vec3(1, 4, 1));

  // Neither on the object itself (a child's collider does not count): zero, and kept after that.
  auto* bare = scene.CreateObject("Bare");
  scene.CreateObject("Child", &bare->GetTransform())->AddComponent<engine::BoxCollider>();
  PoolableObject* poolable = bare->AddComponent<PoolableObject>();
  EXPECT_EQ(poolable->Size(), engine::Vec3(0));
}

}  // namespace
