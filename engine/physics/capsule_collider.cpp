/*
 * Derives the bounds, the world segment and the Bullet shape from the same two scaled measures, so
 * they agree on radius and height. Every setter marks the shape changed.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/transform.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vec3& center) {
  center_ = center;
  MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  direction_ = direction;
  MarkShapeChanged();
}

float CapsuleCollider::ScaledRadius(const Vec3& scale) const {
  const int axis = static_cast<int>(direction_);
  // The modulo picks the two axes across the capsule: Z (2) gives 0 and 1. The larger scale wins,
  // keeping the cross-section round.
  return std::abs(radius_) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
}

float CapsuleCollider::ScaledHeight(const Vec3& scale) const {
  // The diameter is the floor, so taking two radii off later leaves no negative length: height 0.6
  // with radius 0.5 gives 1, a sphere.
  return std::max(std::abs(height_) * scale[static_cast<int>(direction_)], 2.0f * ScaledRadius(scale));
}

Bounds CapsuleCollider::LocalBounds() const {
  const float radius = ScaledRadius(Vec3(1));
  Vec3 extents(radius);
  extents[static_cast<int>(direction_)] = ScaledHeight(Vec3(1)) * 0.5f;
  return {center_, extents};
}

Bounds CapsuleCollider::GetBounds() const {
  const Segment s = WorldSegment();
  // The box around the two end centres, grown by the radius on each axis, encloses the capsule at
  // any rotation.
  return {(s.a + s.b) * 0.5f, glm::abs(s.b - s.a) * 0.5f + Vec3(s.radius)};
}

CapsuleCollider::Segment CapsuleCollider::WorldSegment() const {
  const Transform& t = GetTransform();
  const Vec3 scale = glm::abs(t.GetLossyScale());
  const float radius = ScaledRadius(scale);
  // From the middle to an end sphere's centre: height 2 and radius 0.5 give 0.5.
  const float half = ScaledHeight(scale) * 0.5f - radius;
  Vec3 axis(0);
  axis[static_cast<int>(direction_)] = 1;
  const Vec3 center = t.TransformPoint(center_);
  const Vec3 reach = t.GetRotation() * axis * half;
  return {center - reach, center + reach, radius};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::RebuildShape(const Vec3& scale) {
  const float radius = ScaledRadius(scale);
  // Bullet's capsule height leaves out the round ends: height 2 and radius 0.5 give 1.
  const float cylinder = ScaledHeight(scale) - 2.0f * radius;
  switch (direction_) {
    case Direction::X: return ReplaceShape(std::make_unique<btCapsuleShapeX>(radius, cylinder));
    case Direction::Z: return ReplaceShape(std::make_unique<btCapsuleShapeZ>(radius, cylinder));
    case Direction::Y: break;
  }
  return ReplaceShape(std::make_unique<btCapsuleShape>(radius, cylinder));
}

}  // namespace engine
