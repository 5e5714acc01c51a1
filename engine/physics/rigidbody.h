#pragma once
// A body that physics moves (dynamic) or that follows its transform and pushes dynamic bodies
// aside (kinematic). The solid colliders on its object and on child objects without a body of
// their own make up its shape. A dynamic body writes its pose to the transform after every physics
// step; moving the transform of a dynamic body teleports it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass × distance / s², applied over the next physics step
  Acceleration,    // distance / s², over the next step, whatever the mass
  Impulse,         // mass × distance / s, at once
  VelocityChange,  // distance / s, at once, whatever the mass
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  // A copy (clone) takes the settings, not the physics state.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // Kinematic: follows the transform, is not moved by forces or contacts. Takes effect at once.
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  // Kilograms; values below 1e-4 are raised to it.
  float GetMass() const { return mass_; }
  void SetMass(float mass);
  bool GetUseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Linear and angular damping per second (0 = none).
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World-space velocity in units per second. A kinematic body reports the motion of its transform
  // over the last step; setting it on a kinematic body does nothing.
  Vec3 GetVelocity() const;
  void SetVelocity(const Vec3& velocity);

  // Pushes the body through its centre; ignored while kinematic or outside a physics world.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // A push away from `center` of `strength` at the centre, falling off linearly to zero at `radius`
  // (no push beyond it). The distance is measured to the body's position; a positive
  // `upwardsModifier` makes the push come from that far below the centre, so bodies are thrown
  // upward too (the falloff still counts from the centre itself).
  void AddExplosionForce(float strength, const Vec3& center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // The body's position and rotation in the physics world (the transform's after each step).
  Vec3 GetPosition() const;
  Quat GetRotation() const;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  void OnActivate() final;
  void OnDeactivate() final;
  void OnDestroy() final;
  // Mass, inertia, flags and filters for the current settings and shape.
  void ApplyBodySettings();

  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vec3 velocity_{0};         // kept while outside a world
  Vec3 angularVelocity_{0};  // radians per second, kept while outside a world

  // Physics state, owned by the world while the body is registered.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::uint64_t compoundStamp_ = 0;   // changes with the compound's children; kept trigger answers compare it
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;  // the solid colliders whose shapes make up the compound
  Vec3 lastPosition_{0};              // the pose written to (or read from) the transform last step
  Quat lastRotation_{1, 0, 0, 0};
  Vec3 velocityBeforeStep_{0};
};

}  // namespace engine
