/*
 * Gives Bullet a sphere sized by the absolute radius times the largest scale axis, and marks the
 * shape changed on every edit.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/transform.h"

namespace engine {
namespace {
float MaxAxis(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }
}  // namespace

void SphereCollider::SetCenter(const Vec3& center) {
  center_ = center;
  MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

Bounds SphereCollider::GetBounds() const {
  const Transform& t = GetTransform();
  // Absolute scale lets a mirrored axis count by its size: radius 0.5 at (1, -3, 2) gives 1.5.
  return {t.TransformPoint(center_), Vec3(std::abs(radius_) * MaxAxis(glm::abs(t.GetLossyScale())))};
}

std::unique_ptr<btCollisionShape> SphereCollider::RebuildShape(const Vec3& scale) {
  return ReplaceShape(std::make_unique<btSphereShape>(std::abs(radius_) * MaxAxis(scale)));
}

}  // namespace engine
