#pragma once
// A capsule collider: a cylinder with half-sphere ends along one local axis, around `center`.
// `height` is the full length including both ends (never less than the diameter).
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  const Vec3& GetCenter() const { return center_; }
  void SetCenter(const Vec3& center);
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  Bounds GetBounds() const override;

  // The capsule in the world: the centres of its two end spheres, and its radius.
  struct Segment {
    Vec3 a{0}, b{0};
    float radius = 0;
  };
  Segment WorldSegment() const;

 protected:
  Bounds LocalBounds() const override;
  std::unique_ptr<btCollisionShape> RebuildShape(const Vec3& scale) override;
  Vec3 ShapeCenter() const override { return center_; }

 private:
  // Radius and full height at a world scale.
  float ScaledRadius(const Vec3& scale) const;
  float ScaledHeight(const Vec3& scale) const;

  Vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Direction::Y;
};

}  // namespace engine
