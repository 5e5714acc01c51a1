#include "engine/physics/character_joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kFree = 180.0f;

// Limits at or beyond half a turn leave the motion free; Bullet's cone needs them below it.
btScalar Span(float degrees) { return glm::radians(std::clamp(std::abs(degrees), 0.0f, 179.0f)); }

}  // namespace

CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingAxis(other.swingAxis),
      twistLimit(other.twistLimit),
      swing1Limit(other.swing1Limit),
      swing2Limit(other.swing2Limit) {}

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::OnActivate() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddJoint(*this);
}

void CharacterJoint::OnDeactivate() {
  if (world_) world_->RemoveJoint(*this);
}

void CharacterJoint::OnDestroy() {
  if (world_) world_->RemoveJoint(*this);
}

CharacterJoint::Built CharacterJoint::Current(Rigidbody* bodyA) const {
  return {bodyA, connectedBody.Get(), anchor, axis, swingAxis, twistLimit, swing1Limit, swing2Limit};
}

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody* b) const {
  const Transform& t = GetTransform();
  // The joint frame in this body's space: x along the twist axis, y along the swing axis.
  const btTransform bodyA = a.getWorldTransform();
  const btVector3 pivotWorld = physics::ToBt(t.TransformPoint(anchor));
  const btQuaternion toBody = bodyA.getRotation().inverse() * physics::ToBt(t.GetRotation());
  Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kRight;
  Vec3 y = swingAxis - x * glm::dot(swingAxis, x);
  if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::normalize(glm::cross(kForward, x)) : glm::normalize(glm::cross(x, kRight));
  y = glm::normalize(y);
  const Vec3 z = glm::cross(x, y);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frameA(btMatrix3x3(toBody) * basis, bodyA.inverse() * pivotWorld);
  const btTransform jointWorld = bodyA * frameA;

  const bool free = std::abs(twistLimit) >= kFree && std::abs(swing1Limit) >= kFree && std::abs(swing2Limit) >= kFree;
  if (free) {
    if (!b) return std::make_unique<btPoint2PointConstraint>(a, frameA.getOrigin());
    return std::make_unique<btPoint2PointConstraint>(a, *b, frameA.getOrigin(), b->getWorldTransform().inverse() * pivotWorld);
  }
  // Without a second body the frame is held in place in the world.
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
  auto cone = std::make_unique<btConeTwistConstraint>(a, other, frameA, other.getWorldTransform().inverse() * jointWorld);
  // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
  cone->setLimit(Span(swing2Limit), Span(swing1Limit), Span(twistLimit));
  return cone;
}

}  // namespace engine
