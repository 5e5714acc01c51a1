#pragma once
// An axis-aligned box.
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half the size

  static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
};

// The box around the eight corners of `local` carried by the matrix `m`.
inline Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  const Vec3 center = Vec3(m * Vec4(local.center, 1));
  Vec3 extents(0);
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vec3(m[axis]) * local.extents[axis]);
  return {center, extents};
}

}  // namespace engine
