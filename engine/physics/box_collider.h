#pragma once
// A box collider: an oriented box around `center` in the object's local space.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Local offset of the box's centre (scaled with the object).
  const Vec3& GetCenter() const { return center_; }
  void SetCenter(const Vec3& center);
  // Full edge lengths before the object's scale; negative lengths count as their size.
  const Vec3& GetSize() const { return size_; }
  void SetSize(const Vec3& size);

 protected:
  Bounds LocalBounds() const override { return {center_, glm::abs(size_) * 0.5f}; }
  std::unique_ptr<btCollisionShape> RebuildShape(const Vec3& scale) override;
  Vec3 ShapeCenter() const override { return center_; }

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

}  // namespace engine
