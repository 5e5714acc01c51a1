#pragma once
// A sphere collider around `center` in the object's local space. Under a non-uniform scale the
// radius follows the largest axis.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  const Vec3& GetCenter() const { return center_; }
  void SetCenter(const Vec3& center);
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);

  Bounds GetBounds() const override;

 protected:
  Bounds LocalBounds() const override { return {center_, Vec3(radius_)}; }
  std::unique_ptr<btCollisionShape> RebuildShape(const Vec3& scale) override;
  Vec3 ShapeCenter() const override { return center_; }

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine
