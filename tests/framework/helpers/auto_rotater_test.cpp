/*
 * Checks spinning, orbiting and random redraws of an AutoRotater, and the curve strength that a
 * WorldCurver publishes to shaders. Rotater builds a centre object and a rotating one in a single
 * load, applying each test's settings before the handlers run. Tests then step with chosen frame
 * times, so angles and redraw moments can be worked out in advance.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "framework/helpers/auto_rotater.h"
#include "framework/helpers/world_curver.h"

namespace {

using QuarnelEngine::Scripts::Helpers::AutoRotater;
using QuarnelEngine::Scripts::Helpers::WorldCurver;

class AutoRotaterTest : public ::testing::Test {
 protected:
  // Fields set before the handlers run, as the scene would.
  AutoRotater* Rotater(const std::function<void(AutoRotater&)>& setup) {
    AutoRotater* rotater = nullptr;
    engine.GetScene().Load([&](engine::Scene& s) {
      center = s.CreateObject("Centre");
      rotater = s.CreateObject("Rotating")->AddComponent<AutoRotater>();
      // Keeps the orbit radius fixed unless a test asks otherwise; setup runs afterwards and can
      // turn it back on.
      rotater->RandomOrbitRadius = false;
      setup(*rotater);
    });
    return rotater;
  }
  engine::Vec3 Position(AutoRotater* r) { return r->GetTransform().GetPosition(); }

  engine::Engine engine;
  engine::SceneObject* center = nullptr;
};

TEST_F(AutoRotaterTest, SpinsByItsSpeedAtTheMomentItsModeNames) {
  using Mode = AutoRotater::UpdateModes;
  for (Mode mode : {Mode::EveryFrame, Mode::AfterFrame, Mode::EveryPhysicsStep}) {
    AutoRotater* r = Rotater([&](AutoRotater& a) {
      a.UpdateMode = mode;
      a.RotationSpeed = {0, 90, 0};
    });
    // 0.02 s frames hold one physics step each (the first frame's handlers precede its step).
    for (int i = 0; i < 11; ++i) engine.Step(0.02f);
    // Eleven steps of 0.02 s at 90 degrees per second make 19.8 degrees, the same in all three
    // modes.
    EXPECT_NEAR(r->GetTransform().GetEulerAngles().y, 90 * 0.02f * 11, 1e-3f) << static_cast<int>(mode);
  }
}

TEST_F(AutoRotaterTest, OrbitsItsCentreAtTheRadius) {
  AutoRotater* r = Rotater([&](AutoRotater& a) {
    a.Rotating = false;
    a.Orbiting = true;
    a.OrbitCenterTransform = &center->GetTransform();
    a.OrbitRadius = 2;
    a.OrbitRotationSpeed = 90;
    a.OrbitCorrectionSpeed = 1000;  // snaps to the orbit point each step
  });
  center->GetTransform().SetPosition({0, 5, 0});
  r->GetTransform().SetPosition({1, 7, 0});  // off the orbit plane and inside the radius
  // The offset from the centre is (1, 2, 0). Dropping its height leaves (1, 0, 0), which is then
  // pushed out to the radius of 2.
  engine.Step(0.02f);
  EXPECT_NEAR(Position(r).y, 5, 1e-4f) << "pulled onto the plane through the centre";
  EXPECT_NEAR(glm::distance(Position(r), engine::Vec3(0, 5, 0)), 2, 1e-4f);
  const engine::Vec3 before = Position(r) - engine::Vec3(0, 5, 0);
  for (int i = 0; i < 50; ++i) engine.Step(0.02f);
  const engine::Vec3 after = Position(r) - engine::Vec3(0, 5, 0);
  // Both offsets have length 2, so dividing their dot product by 4 gives the cosine of the angle
  // between them. Fifty steps of 0.02 s at 90 degrees per second make the quarter turn.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(before, after) / 4)), 90, 0.5f) << "a quarter turn in one second";
}

TEST_F(AutoRotaterTest, AnObjectAtTheCentreStaysThere) {
  AutoRotater* r = Rotater([&](AutoRotater& a) {
    a.Orbiting = true;
    a.OrbitCenterTransform = &center->GetTransform();
  });
  // With no offset from the centre there is no direction to push along; normalising a zero vector
  // would give NaN, so the position must stay exactly zero.
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_EQ(Position(r), engine::Vec3(0));
  EXPECT_EQ(r->Radius, engine::Vec3(0));
}

TEST_F(AutoRotaterTest, ResetRandomRedrawsTheSpinAtEveryIntervalEvenWithoutRandomRotation) {
  // A fixed seed makes the draws repeatable, so the checks that neighbouring values differ give
  // the same result on each run.
  engine::Random::Seed(7);
  AutoRotater* r = Rotater([](AutoRotater& a) {
    a.Rotating = false;
    a.RandomRotation = false;
    a.ResetRandom = true;
    a.ResetRandomInterval = 1;
    a.MinRotationSpeed = {10, 20, 30};
    a.MaxRotationSpeed = {11, 21, 31};
    a.MinOrbitCenterOffset = {-1, -1, -1};
    a.MaxOrbitCenterOffset = {1, 1, 1};
  });
  const auto run = [&](float seconds) {
    // Adding 0.5 rounds to the nearest count of 0.1 s steps, so half a second is 5 steps despite
    // float error.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine.Step(0.1f);
  };
  // The draws fall at 0.1 s, 1.1 s, 2.1 s; sampled in between.
  std::vector<engine::Vec3> speeds, offsets;
  for (int second = 0; second < 3; ++second) {
    run(0.5f);
    speeds.push_back(r->RotationSpeed);
    offsets.push_back(r->RandomOrbitCenterOffset());
    run(0.5f);
  }
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    EXPECT_GE(speeds[i].y, 20);
    EXPECT_LE(speeds[i].y, 21);
    if (i > 0) {
      EXPECT_NE(speeds[i], speeds[i - 1]) << "re-drawn at second " << i;
      EXPECT_NE(offsets[i], offsets[i - 1]);
    }
  }
  EXPECT_EQ(r->OrbitRadius, 3) << "the radius waits for RandomOrbitRadius";

  r->ResetRandom = false;
  // The routine may still be waiting out its last interval, so a full second passes before the
  // reference value is taken.
  run(1);
  const engine::Vec3 last = r->RotationSpeed;
  run(2);
  EXPECT_EQ(r->RotationSpeed, last) << "clearing ResetRandom ends the routine at its next cycle";
}

TEST(WorldCurverTest, PublishesTheCurveStrengthEveryFrame) {
  engine::Engine engine;
  auto* curver = engine.GetScene().CreateObject("World")->AddComponent<WorldCurver>();
  engine.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveStrength"), 0.01f);
  // Changing the field after the first step shows that the value is published again, not just once
  // at the start.
  curver->CurveStrength = -0.002f;
  engine.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveStrength"), -0.002f);
}

}  // namespace
