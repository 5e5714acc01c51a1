/*
 * Tests a pool that clones a template, hands the clones out and takes them back. Free instances
 * form a stack: Get takes the last one and clones only when none is left, and Free deactivates,
 * detaches and puts back. FreeAll returns what was handed out, skipping objects that have since
 * been destroyed. Freeing can also destroy the parent left behind, and destruction is finished by
 * an engine step, so tests step before they look at the outcome.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "framework/pooling/die.h"
#include "framework/pooling/object_pool.h"

namespace {

using QuarnelEngine::Scripts::Pooling::ObjectPool;

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The log is shared between tests, and one of them looks for a particular error in it.
  void SetUp() override { engine::Log::Clear(); }
  engine::SceneObject* Template(const char* name = "Road") { return scene.CreateTemplate(name); }

  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
};

TEST_F(ObjectPoolTest, PreMadeClonesComeOutFirstThenNewOnes) {
  ObjectPool empty(*Template(), 0);
  EXPECT_FALSE(empty.HasFreeInstance());
  engine::SceneObject* a = empty.Get();
  engine::SceneObject* b = empty.Get();
  EXPECT_NE(a, b) << "an empty pool clones on every Get";
  EXPECT_EQ(a->GetName(), "Road(Clone)");

  ObjectPool filled(*Template(), 2);
  ASSERT_EQ(filled.FreeInstances.size(), 2u);
  // Instances are taken from the back, so index 1 comes out before index 0.
  engine::SceneObject* first = filled.FreeInstances[1].Get();
  engine::SceneObject* second = filled.FreeInstances[0].Get();
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_EQ(filled.Get(), first);
  EXPECT_EQ(filled.Get(), second);
  EXPECT_FALSE(filled.HasFreeInstance());
  engine::SceneObject* third = filled.Get();
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

TEST_F(ObjectPoolTest, GetActivatesAndPlacesTheLastFreedInstance) {
  ObjectPool pool(*Template(), 0);
  engine::SceneObject* a = pool.Get();
  engine::SceneObject* b = pool.Get();
  // Freeing b and then a leaves a on top of the stack.
  pool.Free(*b);
  pool.Free(*a);
  const engine::Quat turn = engine::EulerToQuat({0, 90, 0});
  engine::SceneObject* got = pool.Get({1, 2, 3}, turn);
  EXPECT_EQ(got, a) << "last in, first out";
  EXPECT_TRUE(got->IsActiveSelf());
  EXPECT_EQ(got->GetTransform().GetPosition(), engine::Vec3(1, 2, 3));
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(got->GetTransform().GetRotation(), turn)), 1.0f, 1e-5f);
  // This hands out b. Without arguments the rotation is the identity, whatever pose the instance
  // had before.
  EXPECT_EQ(pool.Get()->GetTransform().GetRotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(ObjectPoolTest, FreeDetachesKeepingTheWorldPoseAndTwiceChangesNothing) {
  ObjectPool pool(*Template(), 0);
  auto* parent = scene.CreateObject("Group");
  parent->GetTransform().SetPosition({0, 0, 5});
  engine::SceneObject* a = pool.Get({1, 0, 0});
  // The object keeps its world position (1, 0, 0), so under a parent at z = 5 its local position
  // is (1, 0, -5). Free must restore the world value and not leave the local one.
  a->GetTransform().SetParent(&parent->GetTransform());
  a->GetTransform().SetLocalScale({2, 2, 2});

  pool.Free(*a);
  EXPECT_EQ(a->GetTransform().GetParent(), nullptr);
  EXPECT_FALSE(a->IsActiveSelf());
  EXPECT_EQ(a->GetTransform().GetPosition(), engine::Vec3(1, 0, 0));
  // A second entry for the same object would let two later callers receive it at once.
  pool.Free(*a);
  EXPECT_EQ(pool.FreeInstances.size(), 1u);
  EXPECT_EQ(pool.Get()->GetTransform().GetLocalScale(), engine::Vec3(2)) << "the scale stays what it last was";

  // Any object may be taken in, also one the pool never handed out.
  auto* stranger = scene.CreateObject("Stranger");
  pool.Free(*stranger);
  EXPECT_EQ(pool.Get(), stranger);
}

TEST_F(ObjectPoolTest, FreeAllReturnsEveryInstanceOnceAndSkipsDestroyedOnes) {
  ObjectPool pool(*Template(), 0);
  engine::SceneObject* a = pool.Get();
  engine::SceneObject* b = pool.Get();
  engine::SceneObject* c = pool.Get();
  pool.Free(*b);
  EXPECT_EQ(pool.Get(), b);  // handed out twice: recorded once
  scene.Destroy(c);
  engine.Step();

  pool.FreeAll();
  // Of three instances, b was handed out twice but is returned once, and the destroyed c is left
  // out. The order is that of the first handing out.
  ASSERT_EQ(pool.FreeInstances.size(), 2u);
  EXPECT_EQ(pool.FreeInstances[0], a);
  EXPECT_EQ(pool.FreeInstances[1], b);
  pool.FreeAll();
  EXPECT_EQ(pool.FreeInstances.size(), 2u);
}

// The parent goes only if three things hold together: the name is exactly "WallRoot", it carries
// Die, and no child remains. The rows after the first break one condition each.
TEST_F(ObjectPoolTest, FreeingTheLastMemberDestroysOnlyAnEmptiedRootThatCarriesDie) {
  struct Case {
    const char* parentName;
    bool withDie;
    int members;
    bool destroyed;
  };
  const Case cases[] = {
      {"WallRoot", true, 1, true},
      {"WallRoot", true, 2, false},  // the first of two leaves one behind
      {"Group", true, 1, false},
      {"WallRoot", false, 1, false},
      {"wallroot", true, 1, false},  // the match is case-sensitive
  };
  ObjectPool pool(*Template("Wall"), 0);
  for (const Case& c : cases) {
    auto* root = scene.CreateObject(c.parentName);
    if (c.withDie) root->AddComponent<Die>();
    // Becomes empty once the object is destroyed, where the plain pointer would dangle.
    engine::Ref<engine::SceneObject> rootRef(root);
    engine::SceneObject* first = pool.Get();
    first->GetTransform().SetParent(&root->GetTransform());
    // Starts at 1 because the first member is already attached.
    for (int i = 1; i < c.members; ++i) pool.Get()->GetTransform().SetParent(&root->GetTransform());
    pool.Free(*first);
    engine.Step();
    EXPECT_EQ(!rootRef, c.destroyed) << c.parentName << " with " << c.members << " members, Die " << c.withDie;
  }
}

TEST_F(ObjectPoolTest, AGoneTemplateWithNothingFreeHandsOutNothing) {
  auto* live = scene.CreateObject("Coin");
  // The template is an ordinary scene object this time, so it can be destroyed while the pool
  // still refers to it. The one clone made here outlives it.
  ObjectPool pool(*live, 1);
  scene.Destroy(live);
  engine.Step();
  EXPECT_NE(pool.Get(), nullptr) << "the pre-made instance is still there";
  engine::Log::SetEcho(false);
  EXPECT_EQ(pool.Get(), nullptr);
  engine::Log::SetEcho(true);
  EXPECT_TRUE(engine::Log::HasError("The pool's template no longer exists"));
}

}  // namespace
