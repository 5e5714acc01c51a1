#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/engine/engine.h"
#include "engine/core/time.h"
#include "game/props/follower.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Moves its object by `velocity` every frame.
class Drift : public engine::Component {
 public:
  Vec3 velocity{0};

 protected:
  void OnFrame() override { GetTransform().Translate(velocity, engine::Space::World); }
};

class FollowerTest : public ::testing::Test {
 protected:
  // A follower at `own` after a target at `tgt`. Its authored z offset is 0.8 so that the shift an
  // unmeasured z offset takes at initialisation leaves it at 0: the aim point is the target itself.
  Follower* Make(Vec3 own, Vec3 tgt, const std::function<void(Follower&)>& configure = {}) {
    target = &engine.GetScene().CreateObject("Target")->GetTransform();
    target->SetPosition(tgt);
    auto* object = engine.GetScene().CreateObject("Follower");
    object->GetTransform().SetPosition(own);
    Follower* f = object->AddComponent<Follower>();
    f->Target = target;
    f->Offset = {0, 0, 0.8f};
    if (configure) configure(*f);
    return f;
  }
  static Vec3 Position(const Follower* f) { return f->GetTransform().GetPosition(); }

  engine::Engine engine;  // 60 frames per second
  engine::Transform* target = nullptr;
};

TEST_F(FollowerTest, WithoutATargetNothingMovesInAnyMode) {
  for (auto mode : {Follower::Modes::EveryFrame, Follower::Modes::EveryPhysicsStep, Follower::Modes::AfterFrame}) {
    Follower* f = Make({1, 2, 3}, {5, 5, 5}, [mode](Follower& f) {
      f.Target.Reset();
      f.UpdateMode = mode;
      f.Type = Follower::FollowType::World;
    });
    f->GetTransform().SetRotation(engine::EulerToQuat({0, 30, 0}));
    target->SetRotation(engine::EulerToQuat({0, 90, 0}));
    engine.RunFrames(10);
    ExpectNear(Position(f), {1, 2, 3});
    EXPECT_NEAR(f->GetTransform().GetEulerAngles().y, 30, kEps);
    EXPECT_NEAR(f->Offset.z, 0.8f, kEps) << "no offset is measured without a target";
  }
}

TEST_F(FollowerTest, OffsetIsMeasuredOnTheChosenAxesAndAnUnmeasuredZEndsLower) {
  struct Case {
    bool x, y, z;
    Vec3 offset;
  };
  // Follower at (1, 2, 3), target at (4, 6, 8), authored offset (0.5, 0.5, 0.5).
  for (const Case& c : {Case{false, false, false, {0.5f, 0.5f, -0.3f}}, Case{true, false, false, {-3, 0.5f, -0.3f}},
                        Case{false, true, true, {0.5f, -4, -5}}, Case{true, true, true, {-3, -4, -5}}}) {
    Follower* f = Make({1, 2, 3}, {4, 6, 8}, [&c](Follower& f) {
      f.Offset = Vec3(0.5f);
      f.AddInitialDistanceXToXOffset = c.x;
      f.AddInitialDistanceYToYOffset = c.y;
      f.AddInitialDistanceZToZOffset = c.z;
      f.FollowPosition = false;
    });
    engine.Step();
    ExpectNear(f->Offset, c.offset);
    ExpectNear(f->_initialPosition, {1, 2, 3});
  }
}

TEST_F(FollowerTest, TheDefaultTypeOfZeroTakesTheLocalPath) {
  // Turned a quarter about y, the local path moves along the object's own axes and so lands
  // elsewhere than the world path, which reaches the aim point.
  auto run = [&](Follower::FollowType type) {
    Follower* f = Make({0, 0, 0}, {2, 0, 0}, [type](Follower& f) {
      f.Type = type;
      f.FollowRotation = false;
      f.InterpolatePosition = false;
    });
    f->GetTransform().SetRotation(engine::EulerToQuat({0, 90, 0}));
    engine.Step();
    return Position(f);
  };
  const Vec3 byDefault = run(static_cast<Follower::FollowType>(0));
  ExpectNear(byDefault, run(Follower::FollowType::Local));
  ExpectNear(run(Follower::FollowType::World), {2, 0, 0});
  ExpectNear(byDefault, engine::EulerToQuat({0, 90, 0}) * Vec3(2, 0, 0));
}

TEST_F(FollowerTest, LocalPathMeasuresFromTheLocalPositionAndKeepsUnfollowedLocalAxes) {
  // Under a parent at x = 10 the local position is 10 short of the world one.
  auto* parent = engine.GetScene().CreateObject("Parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  Follower* f = Make({0, 0, 0}, {3, 4, 0}, [](Follower& f) {
    f.InterpolatePosition = false;
    f.FollowPositionY = false;
  });
  f->GetTransform().SetParent(&parent->GetTransform(), false);
  engine.Step();
  // The aim is (3, local y, 0): a step of 3 on x from local 0, in world space 13.
  ExpectNear(f->GetTransform().GetLocalPosition(), {3, 0, 0});
  ExpectNear(Position(f), {13, 0, 0});
}

TEST_F(FollowerTest, WorldPathKeepsUnfollowedAxesAtTheInitialPosition) {
  Follower* f = Make({1, 1, 1}, {5, 6, 7}, [](Follower& f) {
    f.Type = Follower::FollowType::World;
    f.InterpolatePosition = false;
    f.FollowPositionX = false;
    f.FollowPositionZ = false;
  });
  engine.Step();
  ExpectNear(Position(f), {1, 6, 1});
  // StartFollowing records the initial position again.
  f->GetTransform().SetPosition({2, 0, 2});
  f->StartFollowing();
  engine.Step();
  ExpectNear(Position(f), {2, 6, 2});
}

TEST_F(FollowerTest, StepLengthUnderSmoothingAndTheDistanceRules) {
  struct Case {
    const char* name;
    float distance;
    bool interpolate;
    bool useMinimum;
    bool useMaximum;
    float expectedLeft;  // distance to the aim point after one step at 60 steps per second
  };
  const Case cases[] = {
      {"smoothing takes a sixth at speed 10", 6, true, false, false, 5},
      {"without smoothing the aim point is reached", 6, false, false, false, 0},
      {"minimum 1: at 1.5 the step of 0.25 is taken", 1.5f, true, true, false, 1.25f},
      {"minimum 1: at 1.1 the step would leave 0.92, so none", 1.1f, true, true, false, 1.1f},
      {"minimum 1 holds back even an unsmoothed step", 3, false, true, false, 3},
      {"maximum 1 with smoothing ends exactly 1 away", 5, true, false, true, 1},
      {"maximum 1 without smoothing leaves nothing", 5, false, false, true, 0},
      {"maximum applies after minimum", 5, true, true, true, 1},
  };
  for (const Case& c : cases) {
    Follower* f = Make({0, 0, 0}, {c.distance, 0, 0}, [&c](Follower& f) {
      f.Type = Follower::FollowType::World;
      f.InterpolatePosition = c.interpolate;
      f.UseMinimumDistanceBeforeFollow = c.useMinimum;
      f.UseMaximumDistance = c.useMaximum;
    });
    engine.Step();
    EXPECT_NEAR(c.distance - Position(f).x, c.expectedLeft, kEps) << c.name;
  }
}

TEST_F(FollowerTest, AnAimPointWithinATinyDistanceIsNotApproached) {
  Follower* f = Make({1, 1, 1}, {1 + 5e-6f, 1, 1}, [](Follower& f) {
    f.Type = Follower::FollowType::World;
    f.InterpolatePosition = false;
  });
  engine.Step();
  EXPECT_EQ(Position(f), Vec3(1, 1, 1));
  EXPECT_EQ(f->_direction, Vec3(0));
}

TEST_F(FollowerTest, RotationIsSmoothedAlongTheShorterArcOrCopied) {
  const Quat turned = engine::EulerToQuat({0, 90, 0});
  Follower* smooth = Make({0, 0, 0}, {0, 0, 0});
  target->SetRotation(turned);
  Follower* snap = Make({0, 0, 0}, {0, 0, 0}, [](Follower& f) { f.InterpolateRotation = false; });
  target->SetRotation(turned);
  engine.Step();
  EXPECT_NEAR(snap->GetTransform().GetEulerAngles().y, 90, 1e-3f);
  // A sixth of the way along the chord between the two quaternions, normalised.
  const float t = 1.0f / 6.0f, half = glm::radians(45.0f);
  const float expected = glm::degrees(2 * std::atan2(std::sin(half) * t, (1 - t) + std::cos(half) * t));
  EXPECT_NEAR(smooth->GetTransform().GetEulerAngles().y, expected, 1e-3f);
  engine.RunFrames(120);
  EXPECT_NEAR(smooth->GetTransform().GetEulerAngles().y, 90, 1e-2f);
}

TEST_F(FollowerTest, StopFollowingLeavesRotationFollowingOn) {
  Follower* f = Make({0, 0, 0}, {4, 0, 0}, [](Follower& f) {
    f.InterpolatePosition = false;
    f.InterpolateRotation = false;
  });
  engine.Step();
  f->StopFollowing();
  EXPECT_FALSE(f->FollowPosition);
  target->SetPosition({8, 0, 0});
  target->SetRotation(engine::EulerToQuat({0, 45, 0}));
  engine.Step();
  ExpectNear(Position(f), {4, 0, 0});
  EXPECT_NEAR(f->GetTransform().GetEulerAngles().y, 45, 1e-3f);
}

TEST_F(FollowerTest, EachModeStepsAtItsOwnMoment) {
  // The drift is created after the followers, so within a frame it moves the target after their
  // per-frame step and before their after-update step.
  Follower* everyFrame = Make({0, 0, 0}, {0, 0, 0}, [](Follower& f) { f.InterpolatePosition = false; });
  auto* drift = target->GetSceneObject().AddComponent<Drift>();
  drift->velocity = {1, 0, 0};
  Follower* afterFrame = Make({0, 0, 0}, {0, 0, 0}, [](Follower& f) {
    f.InterpolatePosition = false;
    f.UpdateMode = Follower::Modes::AfterFrame;
  });
  afterFrame->Target = everyFrame->Target;
  Follower* physics = Make({0, 0, 0}, {0, 0, 0}, [](Follower& f) { f.UpdateMode = Follower::Modes::EveryPhysicsStep; });
  physics->Target = everyFrame->Target;
  target = everyFrame->Target.Get();
  target->SetPosition({10, 0, 0});
  engine.RunFrames(3);
  // The target drifts 10 -> 13; the per-frame step sees it a frame late, the after-update step in time.
  ExpectNear(Position(everyFrame), {12, 0, 0});
  ExpectNear(Position(afterFrame), {13, 0, 0});
  // 3 frames of 1/60 s hold two steps of 0.02 s (in frames 2 and 3, the target at 11 and 12), each
  // taking a fifth of what is left at speed 10.
  ExpectNear(Position(physics), {2.2f + (12 - 2.2f) * 0.2f, 0, 0});
}

}  // namespace
