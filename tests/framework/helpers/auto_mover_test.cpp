/*
 * Steps a scene frame by frame and compares an AutoMover's position with distances worked out by
 * hand. A frame moves the object by a tenth of Speed, times Direction, times the frame time, and
 * Acceleration then changes Speed for the next frame. The last test covers the speed that is
 * captured at creation and restored on reactivation.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "framework/helpers/auto_mover.h"

namespace {

using QuarnelEngine::Scripts::Helpers::AutoMover;

constexpr float kDt = 1.0f / 60.0f;

class AutoMoverTest : public ::testing::Test {
 protected:
  // Sets the fields inside the load, so the speed captured at creation is the one passed in.
  AutoMover* Mover(float speed, engine::Vec3 direction, float acceleration = 0) {
    AutoMover* mover = nullptr;
    engine.GetScene().Load([&](engine::Scene& s) {
      mover = s.CreateObject("Moving")->AddComponent<AutoMover>();
      mover->Speed = speed;
      mover->Direction = direction;
      mover->Acceleration = acceleration;
    });
    return mover;
  }
  engine::Vec3 Position(AutoMover* mover) { return mover->GetTransform().GetPosition(); }

  engine::Engine engine;
};

TEST_F(AutoMoverTest, SpeedIsInTenthsOfAUnitPerSecond) {
  struct Case {
    float speed;
    engine::Vec3 direction;
    engine::Vec3 perFrame;
  };
  // Speed 14 is 1.4 units per second, or about 0.0233 units in a frame of 1/60 s.
  const Case cases[] = {
      {10, {0, 0, 1}, {0, 0, kDt}},
      {14, {0, 0, -1}, {0, 0, -1.4f * kDt}},
      {10, {0, 2, 0}, {0, 2 * kDt, 0}},  // not normalised: twice as fast
  };
  for (const Case& c : cases) {
    AutoMover* mover = Mover(c.speed, c.direction);
    for (int frame = 1; frame <= 3; ++frame) {
      engine.Step();
      const engine::Vec3 expected = c.perFrame * static_cast<float>(frame);
      EXPECT_NEAR(glm::distance(Position(mover), expected), 0, 1e-5f) << "speed " << c.speed << " frame " << frame;
    }
    EXPECT_NEAR(glm::distance(mover->Movement(), c.perFrame), 0, 1e-6f);
  }
}

TEST_F(AutoMoverTest, AccelerationAppliesAfterTheMove) {
  AutoMover* mover = Mover(10, {1, 0, 0}, 60);
  engine.Step();
  EXPECT_NEAR(Position(mover).x, kDt, 1e-6f) << "the first frame moves at the initial speed";
  // The speed grows by 60 / 60 = 1 per frame, from 10 to 11, so the second frame moves 1.1 / 60
  // and the total is 2.1 / 60 = 0.035.
  EXPECT_NEAR(mover->Speed, 11, 1e-4f);
  engine.Step();
  EXPECT_NEAR(Position(mover).x, kDt + 1.1f * kDt, 1e-6f);
}

TEST_F(AutoMoverTest, LocalSpaceFollowsTheObjectsAxes) {
  AutoMover* mover = Mover(10, {0, 0, 1});
  mover->MovementSpace = engine::Space::Self;
  // A quarter turn about y points the object's own z axis along world x.
  mover->GetTransform().SetEulerAngles({0, 90, 0});
  engine.Step();
  EXPECT_NEAR(Position(mover).x, kDt, 1e-5f);
  EXPECT_NEAR(Position(mover).z, 0, 1e-5f);
}

TEST_F(AutoMoverTest, ReactivationRestoresTheSpeedCapturedAtCreation) {
  // Added at run time, as the level generator does: created with speed 0, given 14 afterwards.
  auto* object = engine.GetScene().CreateObject("WallRoot");
  auto* mover = object->AddComponent<AutoMover>();
  mover->Speed = 14;
  mover->Direction = {0, 0, -1};
  engine.Step();
  EXPECT_LT(Position(mover).z, 0);
  // The component captured its speed of 0 when it was added, before 14 was assigned, so
  // reactivation brings back 0.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(mover->Speed, 0) << "the wall stops";

  AutoMover* authored = Mover(14, {0, 0, -1});
  authored->Speed = 60;
  // Toggling the component restores the speed just as toggling the object does: the captured 14
  // replaces the later 60.
  authored->SetEnabled(false);
  authored->SetEnabled(true);
  EXPECT_EQ(authored->Speed, 14);
}

}  // namespace
