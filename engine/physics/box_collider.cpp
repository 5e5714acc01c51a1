/*
 * Stores the box's centre and size, marking the shape changed on every set.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_math.h"

namespace engine {

void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  MarkShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::RebuildShape(const Vec3& scale) {
  // Bullet takes half extents: length -2 at scale 3 gives 3.
  return ReplaceShape(std::make_unique<btBoxShape>(physics::ToBt(glm::abs(size_) * scale * 0.5f)));
}

}  // namespace engine
