/*
 * Builds objects through the chained builder and checks what their components see when their
 * creation handlers run. The probe copies its field, position and layer at that moment, so a value
 * applied too late shows up as a wrong copy. The second test does the same for templates, whose
 * parts stay without handlers until a clone is made.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene_builder.h"

namespace {

// Reads, in its creation handler, what the builder set before it.
struct Probe : engine::Component {
  int speed = 0;
  // Differs from the default speed of 0, so a handler that never ran can be told from one that ran
  // too early.
  int speedAtCreate = -1;
  engine::Vec3 positionAtCreate{0};
  int layerAtCreate = -1;
  void OnCreate() override {
    speedAtCreate = speed;
    positionAtCreate = GetTransform().GetPosition();
    layerAtCreate = GetSceneObject().GetLayer();
  }
};

TEST(SceneBuilder, SetsEverythingBeforeTheComponentsHandlersRun) {
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
  engine::SceneObject* level = engine::Build(scene, "Level").LocalPosition({0, 0, 10}).Object();
  Probe* probe = nullptr;
  engine::SceneObject* wall = engine::Build(scene, "Wall")
                                  .Parent(level)
                                  .Layer("GameCube")
                                  .Tag("Obstacle")
                                  .LocalPosition({1, 2, 3})
                                  .LocalEulerAngles({0, 90, 0})
                                  .LocalScale({2, 2, 2})
                                  .With<Probe>([&](Probe& p) {
                                    // Runs before the creation handler, which then copies the 7;
                                    // set after the chain, it would be copied as 0.
                                    p.speed = 7;
                                    probe = &p;
                                  })
                                  .Object();
  EXPECT_EQ(wall->GetTransform().GetParent(), &level->GetTransform());
  EXPECT_EQ(wall->GetLayer(), engine::Layers::NameToLayer("GameCube"));
  EXPECT_TRUE(wall->CompareTag("Obstacle"));
  EXPECT_EQ(wall->GetTransform().GetLocalScale(), engine::Vec3(2));
  // The parent is not turned, so the world angle equals the local one.
  EXPECT_NEAR(wall->GetTransform().GetEulerAngles().y, 90, 1e-3);
  ASSERT_EQ(wall->GetComponent<Probe>(), probe);
  EXPECT_EQ(probe->speedAtCreate, 7) << "fields are set before the handlers";
  // World position: the local (1, 2, 3) under a parent at (0, 0, 10).
  EXPECT_EQ(probe->positionAtCreate, engine::Vec3(1, 2, 13));
  EXPECT_EQ(probe->layerAtCreate, engine::Layers::NameToLayer("GameCube"));

  engine::ObjectBuilder unknown = engine::Build(scene, "x").Layer("Nowhere");
  EXPECT_EQ(unknown.Object()->GetLayer(), 0) << "an unknown layer is logged and left";
}

TEST(SceneBuilder, BuildsTemplatesAndTheirParts) {
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
  engine::ObjectBuilder coin = engine::BuildTemplate(scene, "Coin");
  // The part becomes a template through its parent, without being built as one.
  Probe* part = engine::Build(scene, "Shine").Parent(coin.Object()).Active(false).Add<Probe>();
  EXPECT_TRUE(coin.Object()->IsTemplate());
  EXPECT_TRUE(part->GetSceneObject().IsTemplate());
  EXPECT_EQ(part->speedAtCreate, -1) << "template parts get no handlers";
  engine::SceneObject* clone = scene.Instantiate(*coin.Object());
  // The clone's part keeps its own switched-off flag, even though the clone is made from a
  // template.
  EXPECT_FALSE(clone->GetTransform().GetChild(0)->GetSceneObject().IsActiveSelf());
}

}  // namespace
