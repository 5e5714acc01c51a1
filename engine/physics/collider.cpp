/*
 * Ties a collider to the physics world while it is active. Activation adds it to the world, if one
 * is found; deactivation and destruction both remove it, but only while world_ is set. A trigger
 * change reaches the world at once, whereas a shape change only sets a flag.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_) world_->Rehost(*this);
}

Bounds Collider::GetBounds() const {
  return TransformBounds(LocalBounds(), GetTransform().LocalToWorldMatrix());
}

Rigidbody* Collider::GetAttachedRigidbody() const {
  // A registered collider answers from the cache, which can lag behind hierarchy changes made
  // since the last step.
  if (world_) return attached_;
  for (const Transform* t = &GetTransform(); t; t = t->GetParent())
    for (Rigidbody* body : t->GetSceneObject().GetComponents<Rigidbody>())
      if (body->IsActiveAndEnabled()) return body;
  return nullptr;
}

std::unique_ptr<btCollisionShape> Collider::ReplaceShape(std::unique_ptr<btCollisionShape> shape) {
  // After the swap the parameter holds the old shape, so the caller decides when it is deleted.
  std::swap(shape, shape_);
  return shape;
}

void Collider::MarkShapeChanged() { shapeDirty_ = true; }

void Collider::OnActivate() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddCollider(*this);
}

void Collider::OnDeactivate() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

SceneObject& Collision::GetSceneObject() const { return collider->GetSceneObject(); }

}  // namespace engine
