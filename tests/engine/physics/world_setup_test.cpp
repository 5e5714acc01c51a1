/*
 * Checks that a physics world added to an engine after its scene takes over the colliders and
 * bodies already there, and that sphere and capsule bounds take in rotation and uneven scale. Each
 * test builds its own engine. The second adds no world, so its bounds come from shape and
 * transform alone.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

TEST(PhysicsWorldSetup, AWorldInstalledAfterTheSceneAdoptsItsColliders) {
  engine::Engine engine;
  engine::SceneObject* crate = engine.GetScene().CreateObject("Crate");
  crate->AddComponent<engine::BoxCollider>();
  crate->AddComponent<engine::Rigidbody>();
  // Without a world the components are inert: nothing falls.
  engine.Step(engine::kFixedStep);
  EXPECT_EQ(crate->GetTransform().GetPosition().y, 0.0f);

  // Added after both components, so counts of 1 can only come from adoption; the fall over ten
  // frames then shows that the adopted body is simulated too.
  auto* world = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  EXPECT_EQ(world->ColliderCount(), 1u);
  EXPECT_EQ(world->RigidbodyCount(), 1u);
  engine.RunFrames(10);
  EXPECT_LT(crate->GetTransform().GetPosition().y, -0.01f);
}

TEST(PhysicsWorldSetup, RoundShapesKeepTheirBoundsUnderRotation) {
  engine::Engine engine;
  engine::SceneObject* o = engine.GetScene().CreateObject("Round");
  o->GetTransform().SetPosition(Vec3(1, 2, 3));
  o->GetTransform().SetEulerAngles(Vec3(0, 0, 90));
  o->GetTransform().SetLocalScale(Vec3(2, 1, 1));
  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.5f);
  EXPECT_EQ(sphere->GetBounds().extents, Vec3(1));  // the largest scale axis
  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.25f);
  capsule->SetHeight(1.0f);  // along local y, turned onto world x
  // Half the height, 0.5 × the y scale of 1, is turned onto world x; the radius alone fills y and
  // z.
  const engine::Bounds b = capsule->GetBounds();
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);  // radius 0.25 × the x scale of 2
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-5f);
  EXPECT_NEAR(b.center.y, 2.0f, 1e-5f);
}

}  // namespace
