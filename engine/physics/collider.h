#pragma once
// Base of the collider components. A collider gives its scene object a shape in the physics world:
// solid colliders stop bodies, trigger colliders only report overlaps. It follows its object's
// transform, unless it belongs to a dynamic rigid body, which moves the object instead.
//
// A collider is attached to the nearest active rigid body on its own object or a parent object; a
// collider without one is static (it may still be moved through its transform). Disabling the
// collider, or deactivating or destroying its object, takes it out of the world and ends its pairs
// without further events to either side.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
class ContactTracker;
}

class Collider : public Component {
 public:
  Collider();
  // A copy (clone) takes the settings, not the physics state.
  Collider(const Collider& other);
  ~Collider() override;

  // A trigger reports overlaps and stops nothing. Changing it takes effect at once.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The world-space box around the shape, from the current transform (with or without a physics world).
  virtual Bounds GetBounds() const;
  // The nearest active rigid body on this object or a parent, or null.
  Rigidbody* GetAttachedRigidbody() const;

 protected:
  // The shape's box in the object's local space (before the object's scale).
  virtual Bounds LocalBounds() const = 0;
  // Brings the Bullet shape (shape_) up to date for the settings at the given world scale; returns
  // the replaced shape, to be deleted once nothing uses it, or null when it was updated in place.
  virtual std::unique_ptr<btCollisionShape> RebuildShape(const Vec3& scale) = 0;
  // Installs a new shape and hands back the old one.
  std::unique_ptr<btCollisionShape> ReplaceShape(std::unique_ptr<btCollisionShape> shape);
  // Local offset of the shape from the object's origin (before scale).
  virtual Vec3 ShapeCenter() const { return Vec3(0); }
  // Settings changed: the shape is rebuilt before the next physics step.
  void MarkShapeChanged();
  btCollisionShape* Shape() const { return shape_.get(); }
  std::unique_ptr<btCollisionShape> shape_;

 private:
  friend class PhysicsWorld;
  friend class physics::ContactTracker;
  void OnActivate() final;
  void OnDeactivate() final;
  void OnDestroy() final;

  bool isTrigger_ = false;

  // Physics state, owned by the world while the collider is registered.
  PhysicsWorld* world_ = nullptr;
  std::uint64_t serial_ = 0;        // changes with every registration; stale events compare it
  std::uint64_t shapeStamp_ = 0;    // changes with its own object's shape; kept trigger answers compare it
  bool shapeDirty_ = true;
  Vec3 shapeScale_{0};
  std::unique_ptr<btCollisionObject> object_;  // its own object (static or trigger); else hosted by a body
  bool placed_ = false;                        // object_ sits at placedPosition_, placedRotation_
  Vec3 placedPosition_{0};
  Quat placedRotation_{1, 0, 0, 0};
  Rigidbody* host_ = nullptr;                  // the body whose compound holds the shape
  Rigidbody* attached_ = nullptr;              // cached GetAttachedRigidbody() of the last step
  std::vector<const void*> chain_;             // the parent chain that attached_ was found on
  std::uint64_t chainRevision_ = 0;            // the hierarchy revision chain_ was last checked at
};

}  // namespace engine
