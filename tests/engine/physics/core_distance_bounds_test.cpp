// The trigger test skips GJK where cheap bounds on the cores' distance settle the answer: the
// bounds must hold the distance GJK finds, within what the trigger test allows GJK to stray (a
// millimetre below the lower bound, two centimetres above the upper one).
#include "engine/physics/core_distance_bounds.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace physics_test {
namespace {

TEST(CoreDistanceBounds, HoldTheDistanceGjkFinds) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.1f, 1);
  auto vector = [&](float scale) { return btVector3(unit(random), unit(random), unit(random)) * scale; };
  auto pose = [&] {
    return btTransform(btQuaternion(vector(1).normalized(), unit(random) * SIMD_PI), vector(1.5f));
  };
  // Spheres, capsules, boxes and triangles, each against boxes and triangles.
  auto make = [&](int kind) -> std::unique_ptr<btConvexShape> {
    switch (kind) {
      case 0: return std::make_unique<btSphereShape>(size(random));
      case 1: return std::make_unique<btCapsuleShape>(size(random) * 0.5f, size(random) * 2);
      case 2: return std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
      default: return std::make_unique<btTriangleShape>(vector(1), vector(1), vector(1));
    }
  };
  int separated = 0, overlapping = 0;
  for (int i = 0; i < 4000; ++i) {
    const auto a = make(i % 4);
    const auto b = make(2 + (i / 4) % 2);
    const btTransform poseA = pose(), poseB = pose();
    const bool swap = i % 3 == 0;
    const auto bounds = swap ? engine::physics::CoreDistanceBounds(*b, poseB, *a, poseA, 10)
                             : engine::physics::CoreDistanceBounds(*a, poseA, *b, poseB, 10);
    ASSERT_TRUE(bounds) << "case " << i;
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(a.get(), poseA, b.get(), poseB, poseB.getOrigin() - poseA.getOrigin(), result)) {
      ++separated;
      EXPECT_LE(bounds->lower, result.distance + 1e-3f) << "case " << i;
      EXPECT_GE(bounds->upper, result.distance - 2e-2f) << "case " << i;
    } else {
      ++overlapping;
      EXPECT_LE(bounds->lower, 1e-3f) << "case " << i;
    }
  }
  EXPECT_GT(separated, 1000);
  EXPECT_GT(overlapping, 200);
}

TEST(CoreDistanceBounds, PointToTriangleByRegion) {
  const btVector3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
  EXPECT_FLOAT_EQ(engine::physics::PointTriangleDistance2({0.5f, 0.5f, 3}, a, b, c), 9);    // over the face
  EXPECT_FLOAT_EQ(engine::physics::PointTriangleDistance2({-1, -1, 0}, a, b, c), 2);        // off a corner
  EXPECT_FLOAT_EQ(engine::physics::PointTriangleDistance2({1, -2, 0}, a, b, c), 4);         // off an edge
  EXPECT_FLOAT_EQ(engine::physics::PointTriangleDistance2({2, 2, 0}, a, b, c), 2);          // off the slanted edge
}

}  // namespace
}  // namespace physics_test
