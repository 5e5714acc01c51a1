#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/wall_builder.h"
#include "polygon_clip.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Counts how many colliders its trigger overlaps.
class Sensor : public engine::Component {
 public:
  int inside = 0;
  void OnTriggerEnter(engine::Collider&) override { ++inside; }
  void OnTriggerLeave(engine::Collider&) override { --inside; }
};

class WallColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.GetScene().Load([&](engine::Scene& s) {
      wall = &AddDestructibleWall(*s.CreateObject("Wall"), {.resolutionX = 4, .resolutionY = 4});
    });
    engine.RunFrames(60);  // upright
  }
  Sensor* SensorAt(Vec3 position) {
    auto* object = engine.GetScene().CreateObject("Sensor");
    object->GetTransform().SetPosition(position);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetIsTrigger(true);
    return object->AddComponent<Sensor>();
  }
  static void Dig(Vec2 lo, Vec2 hi) { DestructibleTerrainManager::Instance().Clip(PolygonClip::Rect(lo, hi), ClipType::Sub); }

  engine::Engine engine;
  DestructibleTrunk* wall = nullptr;
};

TEST_F(WallColliderTest, EdgeObjectCarriesTheEdgeMeshOnAKinematicBody) {
  auto* edge = &wall->GetTransform().Find("EdgeVisual")->GetSceneObject();
  EXPECT_EQ(edge->GetComponent<engine::MeshCollider>(), wall->_meshCollider.Get());
  EXPECT_EQ(wall->_meshCollider->GetMesh(), wall->edgeMesh);
  EXPECT_TRUE(wall->_rbEdgeVisual->IsKinematic());
}

TEST_F(WallColliderTest, SideWallsLeaveTheColliderWithTheirMaterial) {
  // On the seam between blocks (1, 2) and (2, 2), halfway through the wall's depth.
  Sensor* seam = SensorAt({2, 2.5f, 0.5f});
  Sensor* elsewhere = SensorAt({0, 0.5f, 0.5f});  // the wall's left side, block (0, 0)
  engine.RunFrames(2);
  ASSERT_EQ(seam->inside, 1);
  ASSERT_EQ(elsewhere->inside, 1);

  Dig({1.2f, 2.2f}, {1.8f, 2.8f});  // a hole inside block (1, 2): its outer walls stay
  engine.RunFrames(2);
  EXPECT_EQ(seam->inside, 1);

  Dig({0.9f, 1.9f}, {3.1f, 3.1f});  // both blocks on the seam cut away
  engine.RunFrames(2);
  EXPECT_EQ(seam->inside, 0);
  EXPECT_EQ(elsewhere->inside, 1);

  Dig({-1, -1}, {5, 5});  // everything: an empty mesh and an empty collider
  engine.RunFrames(2);
  EXPECT_TRUE(wall->edgeMesh->triangles.empty());
  EXPECT_EQ(elsewhere->inside, 0);
}

// Dig steps between two physics steps refill the collider once, at the second, with all of them.
TEST_F(WallColliderTest, DigStepsBetweenPhysicsStepsRefillTheColliderAtTheNextStep) {
  Sensor* left = SensorAt({1, 3.5f, 0.5f});   // the seam between blocks (0, 3) and (1, 3)
  Sensor* right = SensorAt({3, 3.5f, 0.5f});  // the seam between blocks (2, 3) and (3, 3)
  engine.RunFrames(2);
  ASSERT_EQ(left->inside + right->inside, 2);
  const float top = wall->_meshCollider->GetBounds().Max().y;

  Dig({-0.1f, 3.0f}, {2.0f, 4.1f});  // the top row, in two cuts
  Dig({2.0f, 3.0f}, {4.1f, 4.1f});
  EXPECT_FLOAT_EQ(wall->_meshCollider->GetBounds().Max().y, top);  // no physics step yet
  engine.Step(0.02f);
  EXPECT_EQ(left->inside + right->inside, 0);
  EXPECT_NEAR(wall->_meshCollider->GetBounds().Max().y, top - 1, 1e-4f);
}

}  // namespace
