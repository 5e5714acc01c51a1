/*
 * Holds a body's settings in plain fields and pushes them onto its Bullet body while it is
 * registered with a world. The setters for mass, drag and gravity store first, then call
 * ApplyBodySettings, which applies the whole set; outside a world the fields just wait. Forces
 * need a Bullet body and are dropped without one, while a velocity set early is stored. Pose and
 * velocity are read from Bullet when the body exists there, otherwise from the transform or the
 * stored field.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
// Bullet makes a body of zero mass static, so a dynamic one must stay above zero.
constexpr float kMinMass = 1e-4f;
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnActivate() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddRigidbody(*this);
}

void Rigidbody::OnDeactivate() {
  if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (!world_) return;
  // Groups and masks change with the kind of body: re-adding is how Bullet takes new ones.
  auto& bullet = *world_->bullet_;
  bullet.world.removeRigidBody(body_.get());
  if (kinematic) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Both the current and the interpolation pose restart from the transform; Bullet derives a
  // kinematic body's velocity from their difference, so an old pose would show up as motion.
  lastPosition_ = GetTransform().GetPosition();
  lastRotation_ = GetTransform().GetRotation();
  const btTransform pose = physics::ToBt(lastPosition_, lastRotation_);
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  ApplyBodySettings();
  bullet.AddBody(*body_, !kinematic);
  ApplyBodySettings();  // adding resets gravity
}

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  if (world_) ApplyBodySettings();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (world_) ApplyBodySettings();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (world_) ApplyBodySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (world_) ApplyBodySettings();
}

// Reads world_, body_ and compound_, so callers check registration first. Each call also wakes a
// dynamic body.
void Rigidbody::ApplyBodySettings() {
  btRigidBody& body = *body_;
  if (isKinematic_) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    // Without child shapes there is nothing to derive inertia from, so a sphere of radius 0.5
    // stands in: mass 1 gives 0.4 × 1 × 0.25 = 0.1 per axis.
    if (compound_->getNumChildShapes() > 0)
      compound_->calculateLocalInertia(mass_, inertia);
    else
      btSphereShape(0.5f).calculateLocalInertia(mass_, inertia);
    body.setMassProps(mass_, inertia);
    // Bullet's ordinary state changes leave DISABLE_DEACTIVATION in place; only forcing it lets a
    // formerly kinematic body sleep again.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  // Damping per second, as a fraction Bullet understands.
  body.setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
  const bool gravity = useGravity_ && !isKinematic_;
  // The flag keeps a later gravity change on the Bullet world from reaching this body.
  body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(gravity ? world_->bullet_->world.getGravity() : btVector3(0, 0, 0));
}

Vec3 Rigidbody::GetVelocity() const { return body_ ? physics::ToGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (isKinematic_) return;
  velocity_ = velocity;
  if (!body_) return;
  body_->setLinearVelocity(physics::ToBt(velocity));
  body_->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 f = physics::ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides by mass again: acceleration 3 on mass 2 becomes force 6, which moves the body
    // at 3.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f); break;
  }
  // A sleeping body would not move under the push until something woke it.
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float strength, const Vec3& center, float radius, float upwardsModifier, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const Vec3 position = GetPosition();
  const float distance = glm::distance(position, center);
  if (radius > 0 && distance >= radius) return;
  // A radius of zero or less means no limit and full strength. For strength 10, radius 4, modifier
  // 2 and a body 2 units to the side, falloff is 0.5 and the offset (2, 2, 0), so about 3.5 goes
  // sideways and 3.5 up.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // The modifier lowers the point the push comes from, not the sphere it reaches.
  const Vec3 offset = position - (center - Vec3(0, upwardsModifier, 0));
  const float length = glm::length(offset);
  const Vec3 direction = length > 1e-6f ? offset / length : kUp;
  AddForce(direction * (strength * falloff), mode);
}

Vec3 Rigidbody::GetPosition() const {
  return body_ ? physics::ToGlm(body_->getWorldTransform().getOrigin()) : GetTransform().GetPosition();
}

Quat Rigidbody::GetRotation() const {
  return body_ ? glm::normalize(physics::ToGlm(body_->getWorldTransform().getRotation())) : GetTransform().GetRotation();
}

}  // namespace engine
