#include "physics_fixture.h"

#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"

namespace physics_test {
namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

// A two-limb figure: a torso with an arm hanging from its shoulder, each limb a body with a
// trigger capsule, kinematic while animated, as a ragdoll controller sets it up.
class Ragdoll : public PhysicsTest {
 protected:
  void SetUp() override {
    engine::SceneObject* ground = Object("Ground", Vec3(0, -0.5f, 0));
    Box(ground, Vec3(20, 1, 20));
    torso = Limb("Torso", Vec3(0, 2, 0), nullptr);
    arm = Limb("Arm", Vec3(0.5f, 2, 0), &torso->GetTransform());
    auto* joint = arm->AddComponent<engine::CharacterJoint>();
    joint->connectedBody = torso->GetComponent<engine::Rigidbody>();
    joint->anchor = Vec3(-0.4f, 0, 0);
  }
  engine::SceneObject* Limb(const std::string& name, const Vec3& at, engine::Transform* parent) {
    engine::SceneObject* limb = Object(name, at, parent);
    auto* capsule = limb->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(engine::CapsuleCollider::Direction::X);
    capsule->SetRadius(0.1f);
    capsule->SetHeight(0.6f);
    capsule->SetIsTrigger(true);
    Body(limb, true);
    return limb;
  }
  void SetRagdoll(bool on) {
    for (engine::SceneObject* limb : {torso, arm}) {
      limb->GetComponent<engine::Rigidbody>()->SetIsKinematic(!on);
      limb->GetComponent<engine::CapsuleCollider>()->SetIsTrigger(!on);
    }
  }

  engine::SceneObject* torso = nullptr;
  engine::SceneObject* arm = nullptr;
};

TEST_F(Ragdoll, LimbsFollowTheAnimationThenFallTogetherWhenSwitched) {
  auto* log = arm->AddComponent<EventLog>();
  // Animated: the torso carries the arm along, nothing falls, the limbs (one body each) see nothing.
  for (int i = 1; i <= 10; ++i) {
    torso->GetTransform().SetPosition(Vec3(0.05f * static_cast<float>(i), 2, 0));
    Step();
  }
  EXPECT_NEAR(arm->GetTransform().GetPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(arm->GetTransform().GetPosition().y, 2.0f, 1e-4f);
  EXPECT_TRUE(log->Take().empty());

  SetRagdoll(true);
  Step(150);
  // Both lie on the ground, and the arm is still at the shoulder.
  EXPECT_LT(torso->GetTransform().GetPosition().y, 0.2f);
  EXPECT_LT(arm->GetTransform().GetPosition().y, 0.2f);
  const Vec3 shoulder = arm->GetTransform().TransformPoint(Vec3(-0.4f, 0, 0));
  const Vec3 torsoEnd = torso->GetTransform().TransformPoint(Vec3(0.1f, 0, 0));
  EXPECT_LT(glm::distance(shoulder, torsoEnd), 0.05f);
  // The arm hit the ground, not its own torso.
  const Events events = log->Take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "begin:Ground"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "begin:Torso"), 0);

  // Back to animation: kinematic again, held where the game puts it.
  SetRagdoll(false);
  torso->GetTransform().SetPosition(Vec3(0, 2, 0));
  Step(10);
  EXPECT_NEAR(torso->GetTransform().GetPosition().y, 2.0f, 1e-4f);
}

TEST_F(Ragdoll, AClonedFigureGetsItsOwnJointAndBodies) {
  engine::SceneObject* clone = engine.GetScene().Instantiate(*torso);
  clone->GetTransform().SetPosition(Vec3(5, 2, 0));
  engine::SceneObject* cloneArm = &clone->GetTransform().GetChild(0)->GetSceneObject();
  auto* joint = cloneArm->GetComponent<engine::CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody.Get(), clone->GetComponent<engine::Rigidbody>());
  Step();
  EXPECT_TRUE(joint->IsConnected());
  EXPECT_EQ(world->RigidbodyCount(), 4u);
  for (engine::SceneObject* limb : {clone, cloneArm}) {
    limb->GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
    limb->GetComponent<engine::CapsuleCollider>()->SetIsTrigger(false);
  }
  Step(100);
  EXPECT_LT(clone->GetTransform().GetPosition().y, 0.5f);
  EXPECT_NEAR(torso->GetTransform().GetPosition().y, 2.0f, 1e-4f);  // the source stays animated
}

}  // namespace
}  // namespace physics_test
