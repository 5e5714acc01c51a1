#pragma once
// A ball-and-socket joint with cone-twist limits between the rigid body on this object and a
// connected body (or a fixed point in the world when there is none): what holds a ragdoll's limbs
// together. The joint is made from the poses the two bodies have when it enters the world, so
// place the limbs first; it leaves the world with either body. The two bodies neither collide
// with each other nor report trigger events to each other.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class btTypedConstraint;
class btRigidBody;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
 public:
  CharacterJoint();
  // A copy (clone) takes the settings; a connected body inside the cloned hierarchy maps to its copy.
  CharacterJoint(const CharacterJoint& other);
  ~CharacterJoint() override;

  // The other limb; null joins this body to the world. Changing any setting remakes the joint at
  // the next physics step, from the poses of that moment.
  Ref<Rigidbody> connectedBody;
  // The pivot, in this object's local space.
  Vec3 anchor{0};
  // The twist axis and a swing axis (made perpendicular to it), in this object's local space.
  Vec3 axis{1, 0, 0};
  Vec3 swingAxis{0, 1, 0};
  // Limits in degrees: twist about `axis` (either way), swing about `swingAxis` and about the axis
  // perpendicular to both. 180 or more leaves that motion free.
  float twistLimit = 20.0f;
  float swing1Limit = 45.0f;
  float swing2Limit = 45.0f;

  // The joint is in the world (both bodies are).
  bool IsConnected() const { return constraint_ != nullptr; }

 private:
  friend class PhysicsWorld;
  void OnActivate() final;
  void OnDeactivate() final;
  void OnDestroy() final;
  // The Bullet constraint between `a` (this object's body) and `b` (or the world) at their current poses.
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody* b) const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  // The settings (and bodies) the constraint was made with.
  struct Built {
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    Vec3 anchor, axis, swingAxis;
    float twist = 0, swing1 = 0, swing2 = 0;
    bool operator==(const Built&) const = default;
  };
  Built Current(Rigidbody* bodyA) const;
  Built built_;
};

}  // namespace engine
