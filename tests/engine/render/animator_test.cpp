#include <gtest/gtest.h>

#include <memory>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"

namespace {

using engine::Vec3;

// A figure with an arm; "Wave" swings the arm from 0 to 90 degrees about z over one second, "Idle"
// holds it at 0, "Bow" tips the root. Wave leaves for Idle by trigger, Bow by any-state trigger.
class AnimatorTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::SceneObject* figure = engine.GetScene().CreateObject("Figure");
  engine::SceneObject* arm = engine.GetScene().CreateObject("Arm", &engine.GetScene().CreateObject("Body", &figure->GetTransform())->GetTransform());
  engine::Animator* animator = figure->AddComponent<engine::Animator>();

  std::shared_ptr<engine::AnimationClip> wave = std::make_shared<engine::AnimationClip>();

  void SetUp() override {
    wave->length = 1;
    wave->loop = false;
    wave->AddRotation("Body/Arm", 0, Vec3(0));
    wave->AddRotation("Body/Arm", 1, Vec3(0, 0, 90));
    wave->AddPosition("Body", 0, Vec3(0));
    wave->AddPosition("Body", 1, Vec3(0, -1, 0));
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->AddRotation("Body/Arm", 0, Vec3(0));
    auto bow = std::make_shared<engine::AnimationClip>();
    bow->AddRotation("", 0, Vec3(30, 0, 0));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->defaultState = "Wave";
    controller->states = {{"Wave", wave, 1}, {"Idle", idle, 1}, {"Bow", bow, 1}};
    controller->transitions = {{"Wave", "Idle", "Stop", 1, 0.5f}, {"", "Bow", "Bow", 1, 0}};
    animator->controller = controller;
  }
  float ArmAngle() const { return arm->GetTransform().GetLocalEulerAngles().z; }
};

TEST_F(AnimatorTest, ClipsPoseJointsAtKeyTimesAndSpeedScalesTime) {
  animator->Advance(0.5f);
  EXPECT_EQ(animator->CurrentState(), "Wave");
  EXPECT_NEAR(ArmAngle(), 45, 0.1f);
  EXPECT_NEAR(arm->GetTransform().GetParent()->GetLocalPosition().y, -0.5f, 1e-4f);  // positions too
  animator->SetSpeed(0);  // frozen in the pose
  animator->Advance(10);
  EXPECT_NEAR(ArmAngle(), 45, 0.1f);
  animator->SetSpeed(2);
  animator->Advance(0.2f);
  EXPECT_NEAR(ArmAngle(), 81, 0.1f);
  animator->Advance(5);  // a clip that does not loop holds its last key
  EXPECT_NEAR(ArmAngle(), 90, 0.1f);
}

TEST_F(AnimatorTest, TriggersStartTransitionsThatCrossFade) {
  animator->Advance(1);
  animator->SetTrigger("Stop");
  animator->Advance(0.25f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_FALSE(animator->IsTriggerSet("Stop"));
  EXPECT_GT(ArmAngle(), 1);
  EXPECT_LT(ArmAngle(), 89);
  animator->Advance(0.3f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(ArmAngle(), 0, 0.1f);
  // A trigger with no transition from here waits; a reset one is dropped.
  animator->SetTrigger("Stop");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->ResetTrigger("Stop");
  EXPECT_FALSE(animator->IsTriggerSet("Stop"));
  animator->SetTrigger("Bow");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Bow");
  EXPECT_NEAR(figure->GetTransform().GetLocalEulerAngles().x, 30, 0.1f);
}

TEST_F(AnimatorTest, PlayJumpsAndDisabledAnimatorsLeaveThePose) {
  animator->Play("Wave");
  engine.RunFrames(30);  // half a second of frames
  EXPECT_NEAR(ArmAngle(), 45, 1.5f);
  animator->SetEnabled(false);
  engine.RunFrames(30);
  EXPECT_NEAR(ArmAngle(), 45, 1.5f);
  animator->SetEnabled(true);
  animator->Play("Idle");
  EXPECT_EQ(animator->CurrentState(), "Idle");
  engine.Step();
  EXPECT_NEAR(ArmAngle(), 0, 0.1f);
  animator->Play("Missing");  // logged; poses nothing
  EXPECT_EQ(animator->CurrentState(), "Missing");
  engine.Step();
  EXPECT_NEAR(ArmAngle(), 0, 0.1f);
}

TEST_F(AnimatorTest, EachClipAndEachCloneMovesItsOwnJoints) {
  // Reach keys the body before the arm, the other order from Wave's.
  auto reach = std::make_shared<engine::AnimationClip>();
  reach->AddPosition("Body", 0, Vec3(0, 2, 0));
  reach->AddRotation("Body/Arm", 0, Vec3(0, 0, 20));
  auto controller = std::make_shared<engine::AnimatorController>(*animator->controller);
  controller->states.push_back({"Reach", reach, 1});
  animator->controller = controller;
  engine::Transform& body = *arm->GetTransform().GetParent();
  animator->Advance(0.5f);
  animator->Play("Reach");
  animator->Advance(0.1f);
  EXPECT_NEAR(ArmAngle(), 20, 0.1f);
  EXPECT_NEAR(body.GetLocalPosition().y, 2, 1e-4f);

  engine::SceneObject* copy = engine.GetScene().Instantiate(*figure);
  auto* copyAnimator = copy->GetComponent<engine::Animator>();
  copyAnimator->Play("Wave");
  copyAnimator->Advance(0.5f);
  EXPECT_NEAR(copy->GetTransform().Find("Body/Arm")->GetLocalEulerAngles().z, 45, 0.1f);
  EXPECT_NEAR(ArmAngle(), 20, 0.1f) << "the original keeps its pose";
  EXPECT_NEAR(body.GetLocalPosition().y, 2, 1e-4f);
}

// An animator keeps its clip's last sample for a held pose; another time, or a key added since,
// samples the clip afresh, and figures sharing the clip keep their own times.
TEST_F(AnimatorTest, FiguresSharingAClipArePosedAtTheirOwnTimes) {
  engine::SceneObject* copy = engine.GetScene().Instantiate(*figure);
  auto* copyAnimator = copy->GetComponent<engine::Animator>();
  const engine::Transform& copyArm = *copy->GetTransform().Find("Body/Arm");
  animator->Advance(0.5f);
  copyAnimator->Advance(0.5f);
  EXPECT_NEAR(copyArm.GetLocalEulerAngles().z, 45, 0.1f);
  copyAnimator->Advance(0.25f);
  animator->Advance(0);
  EXPECT_NEAR(copyArm.GetLocalEulerAngles().z, 67.5f, 0.1f);
  EXPECT_NEAR(ArmAngle(), 45, 0.1f);

  animator->Advance(1);  // held at the last key
  EXPECT_NEAR(ArmAngle(), 90, 0.1f);
  wave->AddRotation("Body/Arm", 1, Vec3(0, 0, 30));
  animator->Advance(0);
  EXPECT_NEAR(ArmAngle(), 30, 0.1f) << "a key added since the last sample is seen";
}

}  // namespace
