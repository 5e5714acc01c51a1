#include "physics_fixture.h"

#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"

namespace physics_test {
namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

class Bodies : public PhysicsTest {
 protected:
  engine::SceneObject* Ground() {
    engine::SceneObject* ground = Object("Ground", Vec3(0, -0.5f, 0));
    Box(ground, Vec3(20, 1, 20));
    return ground;
  }
};

TEST_F(Bodies, ADynamicBoxFallsLandsAndRests) {
  Ground();
  engine::SceneObject* crate = Object("Crate", Vec3(0, 3, 0));
  Box(crate, Vec3(1));
  Body(crate, false);
  auto* log = crate->AddComponent<EventLog>();

  Step(10);
  const float y = crate->GetTransform().GetPosition().y;
  EXPECT_LT(y, 3.0f - 0.5f * 9.81f * 0.2f * 0.2f * 0.8f);  // it has been falling freely
  EXPECT_LT(crate->GetComponent<engine::Rigidbody>()->GetVelocity().y, -1.5f);
  Step(290);  // long enough for it to fall asleep
  EXPECT_NEAR(crate->GetTransform().GetPosition().y, 0.5f, 0.03f);
  EXPECT_EQ(log->Take(), Events{"begin:Ground"});  // once, and no end while it rests or sleeps
  ASSERT_EQ(log->collisions.size(), 1u);
  const engine::Collision& hit = log->collisions[0];
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f);  // pointing from the ground toward the crate
  EXPECT_LT(hit.relativeVelocity.y, -3.0f);    // it was falling when it hit
  EXPECT_EQ(hit.rigidbody, nullptr);

  // Lifted away by the game, it ends the collision.
  crate->GetTransform().SetPosition(Vec3(0, 10, 0));
  Step();
  EXPECT_EQ(log->Take(), Events{"end:Ground"});
}

TEST_F(Bodies, ASleepingBodyStaysInATrigger) {
  Ground();
  engine::SceneObject* zone = Object("Zone", Vec3(0, 0.5f, 0));
  Box(zone, Vec3(2), true);
  engine::SceneObject* crate = Object("Crate", Vec3(0, 0.5f, 0));
  Box(crate, Vec3(1));
  Body(crate, false);
  auto* log = crate->AddComponent<EventLog>();
  Step(300);
  const Events events = log->Take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "stay:Zone"), 299);
  EXPECT_EQ(std::count(events.begin(), events.end(), "leave:Zone"), 0);
}

TEST_F(Bodies, KinematicFollowsItsTransformAndGravityCanBeOff) {
  engine::SceneObject* lift = Object("Lift");
  Box(lift, Vec3(1));
  auto* body = Body(lift, true);
  for (int i = 1; i <= 5; ++i) {
    lift->GetTransform().SetPosition(Vec3(0, 0.1f * static_cast<float>(i), 0));
    Step();
  }
  EXPECT_NEAR(lift->GetTransform().GetPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(body->GetVelocity().y, 0.1f / engine::kFixedStep, 1e-2f);

  engine::SceneObject* floater = Object("Floater", Vec3(5, 0, 0));
  Box(floater, Vec3(1));
  auto* drifting = Body(floater, false, false);
  drifting->SetVelocity(Vec3(1, 0, 0));
  Step(50);
  EXPECT_NEAR(floater->GetTransform().GetPosition().x, 6.0f, 1e-3f);
  EXPECT_NEAR(floater->GetTransform().GetPosition().y, 0.0f, 1e-5f);
}

TEST_F(Bodies, ExplosionPushesAwayAndFallsOffLinearlyToTheRadius) {
  // Strength 400, radius 1.5, as a force over one step of 0.02 s on a 1 kg body: dv = F * 0.02.
  struct Case {
    Vec3 offset;
    float expectedSpeed;
  };
  const std::vector<Case> cases = {
      {Vec3(0.5f, 0, 0), 400 * (1 - 0.5f / 1.5f) * 0.02f},
      {Vec3(0, 0, -1.0f), 400 * (1 - 1.0f / 1.5f) * 0.02f},
      {Vec3(0, 1.2f, 0), 400 * (1 - 1.2f / 1.5f) * 0.02f},
      {Vec3(1.6f, 0, 0), 0.0f},
  };
  const Vec3 center(10, 0, 0);
  std::vector<engine::Rigidbody*> bodies;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    engine::SceneObject* block = Object("Block" + std::to_string(i), center + cases[i].offset);
    Box(block, Vec3(0.1f));
    bodies.push_back(Body(block, false, false));
  }
  for (auto* body : bodies) body->AddExplosionForce(400, center, 1.5f);
  Step();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Vec3 v = bodies[i]->GetVelocity();
    EXPECT_NEAR(glm::length(v), cases[i].expectedSpeed, 1e-3f) << "case " << i;
    if (cases[i].expectedSpeed > 0) {
      EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(cases[i].offset)), 0.999f);
    }
  }

  // A kinematic body is not pushed; an upward modifier lowers the centre, so the push gains height.
  bodies[0]->SetIsKinematic(true);
  bodies[0]->AddExplosionForce(400, center, 1.5f);
  const Vec3 before = bodies[1]->GetVelocity();
  bodies[1]->AddExplosionForce(400, center, 1.5f, 0.5f, engine::ForceMode::VelocityChange);
  Step();
  EXPECT_EQ(bodies[0]->GetVelocity(), Vec3(0));
  EXPECT_GT(bodies[1]->GetVelocity().y - before.y, 0.5f);
}

TEST_F(Bodies, ExplosionForceModesAndUpwardModifier) {
  // A 2 kg body, strength 400, radius 1.5. The modifier moves the source of the push down, not the
  // sphere the push reaches.
  using engine::ForceMode;
  struct Case {
    ForceMode mode;
    Vec3 offset;
    float upwards;
    Vec3 expected;  // velocity after one step
  };
  const float k = 400 * (1 - 0.5f / 1.5f);  // the push at 0.5 from the centre
  const std::vector<Case> cases = {
      {ForceMode::Force, Vec3(0.5f, 0, 0), 0, Vec3(k / 2 * 0.02f, 0, 0)},
      {ForceMode::Acceleration, Vec3(0.5f, 0, 0), 0, Vec3(k * 0.02f, 0, 0)},
      {ForceMode::Impulse, Vec3(0.5f, 0, 0), 0, Vec3(k / 2, 0, 0)},
      {ForceMode::VelocityChange, Vec3(0.5f, 0, 0), 0, Vec3(k, 0, 0)},
      // Straight above, within the radius: pushed up by the falloff of its own distance.
      {ForceMode::VelocityChange, Vec3(0, 1.2f, 0), 0.5f, Vec3(0, 400 * 0.2f, 0)},
      // Beside the centre: thrown outward and up at 45 degrees.
      {ForceMode::VelocityChange, Vec3(1, 0, 0), 1, glm::normalize(Vec3(1, 1, 0)) * (400 / 3.0f)},
      // Below, outside the radius though close to the lowered source: untouched.
      {ForceMode::VelocityChange, Vec3(0, -1.6f, 0), 0.5f, Vec3(0)},
  };
  std::vector<engine::Rigidbody*> bodies;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Vec3 center(20.0f * static_cast<float>(i), 0, 0);
    engine::SceneObject* block = Object("Block" + std::to_string(i), center + cases[i].offset);
    Box(block, Vec3(0.1f));
    engine::Rigidbody* body = Body(block, false, false);
    body->SetMass(2);
    body->AddExplosionForce(400, center, 1.5f, cases[i].upwards, cases[i].mode);
    bodies.push_back(body);
  }
  Step();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Vec3 v = bodies[i]->GetVelocity();
    const float tolerance = 1e-3f * glm::length(cases[i].expected) + 1e-4f;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(v[axis], cases[i].expected[axis], tolerance) << "case " << i << " axis " << axis;
  }
}

TEST_F(Bodies, CollisionsOfAChildColliderReachTheBodysObject) {
  engine::SceneObject* ground = Ground();
  auto* groundLog = ground->AddComponent<EventLog>();
  engine::SceneObject* figure = Object("Figure", Vec3(0, 2, 0));
  Body(figure, false);
  auto* figureLog = figure->AddComponent<EventLog>();
  engine::SceneObject* foot = Object("Foot", Vec3(0, 1.5f, 0), &figure->GetTransform());
  Box(foot, Vec3(0.5f));
  auto* footLog = foot->AddComponent<EventLog>();
  Step(100);
  EXPECT_NEAR(foot->GetTransform().GetPosition().y, 0.25f, 0.03f);  // it landed on the foot
  EXPECT_EQ(footLog->Take(), Events{"begin:Ground"});
  EXPECT_EQ(figureLog->Take(), Events{"begin:Ground"});
  EXPECT_EQ(groundLog->Take(), Events{"begin:Foot"});
}

TEST_F(Bodies, MovingADynamicBodysTransformTeleportsIt) {
  engine::SceneObject* ball = Object("Ball", Vec3(0, 5, 0));
  ball->AddComponent<engine::SphereCollider>();
  auto* body = Body(ball, false);
  Step(5);
  ball->GetTransform().SetPosition(Vec3(3, 20, 0));
  Step();
  EXPECT_NEAR(ball->GetTransform().GetPosition().x, 3.0f, 1e-4f);
  EXPECT_GT(ball->GetTransform().GetPosition().y, 19.9f);
  EXPECT_NEAR(body->GetPosition().x, 3.0f, 1e-4f);
}

TEST_F(Bodies, DynamicChildrenFollowTheirParentsWriteBack) {
  // Parent and child both dynamic: each ends where physics put it, whatever the hierarchy.
  engine::SceneObject* parent = Object("Parent", Vec3(0, 5, 0));
  parent->AddComponent<engine::SphereCollider>();
  Body(parent, false);
  engine::SceneObject* child = Object("Child", Vec3(3, 5, 0), &parent->GetTransform());
  child->AddComponent<engine::SphereCollider>();
  Body(child, false, false);
  Step(10);
  EXPECT_NEAR(child->GetTransform().GetPosition().y, 5.0f, 1e-3f);
  EXPECT_LT(parent->GetTransform().GetPosition().y, 4.9f);
}

TEST_F(Bodies, AJointHoldsALimbAtItsAnchor) {
  engine::SceneObject* shoulder = Object("Shoulder", Vec3(0, 5, 0));
  shoulder->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
  auto* fixed = Body(shoulder, true);
  engine::SceneObject* arm = Object("Arm", Vec3(0.5f, 5, 0));
  auto* capsule = arm->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(engine::CapsuleCollider::Direction::X);
  capsule->SetRadius(0.1f);
  capsule->SetHeight(1.0f);
  Body(arm, false);
  auto* joint = arm->AddComponent<engine::CharacterJoint>();
  joint->connectedBody = fixed;
  joint->anchor = Vec3(-0.5f, 0, 0);
  joint->swing1Limit = joint->swing2Limit = 120;
  Step();
  EXPECT_TRUE(joint->IsConnected());
  Step(100);
  // The arm swung down but its end stays at the shoulder.
  const Vec3 pivot = arm->GetTransform().TransformPoint(Vec3(-0.5f, 0, 0));
  EXPECT_LT(glm::distance(pivot, Vec3(0, 5, 0)), 0.05f);
  EXPECT_LT(arm->GetTransform().GetPosition().y, 4.8f);

  // Without its other body the joint leaves the world and the arm falls.
  shoulder->SetActive(false);
  EXPECT_FALSE(joint->IsConnected());
  Step(20);
  EXPECT_LT(arm->GetTransform().GetPosition().y, 4.0f);
}

TEST_F(Bodies, BodiesAdoptCollidersAddedBeforeThemAndReleaseThemAfter) {
  Ground();
  engine::SceneObject* crate = Object("Crate", Vec3(0, 0.4f, 0));
  auto* box = Box(crate, Vec3(1));
  auto* log = crate->AddComponent<EventLog>();
  EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
  auto* body = Body(crate, false);
  EXPECT_EQ(box->GetAttachedRigidbody(), body);
  Step();
  EXPECT_EQ(log->Take(), Events{"begin:Ground"});
  engine.GetScene().Destroy(body);
  Step(2);
  EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
  // A static box against the static ground is no collision.
  EXPECT_EQ(log->Take(), Events{"end:Ground"});
  Step();
  EXPECT_TRUE(log->Take().empty());
}

}  // namespace
}  // namespace physics_test
