#pragma once
// Conversions between the engine's glm types and Bullet's, for the physics sources only.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <bit>
#include <cstdint>

#include "engine/core/math.h"

namespace engine::physics {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Bits, not values: -0 and 0 are equal values, and NaN equals nothing. The origin first: most
// transforms that changed were carried along without turning.
inline bool SameBits(const btTransform& a, const btTransform& b) {
  auto same = [](btScalar x, btScalar y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
  for (int axis = 0; axis < 3; ++axis)
    if (!same(a.getOrigin()[axis], b.getOrigin()[axis])) return false;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (!same(a.getBasis()[row][column], b.getBasis()[row][column])) return false;
  return true;
}

// A rigid pose (no scale): what Bullet places objects with.
struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};

  btTransform ToBt() const { return physics::ToBt(position, rotation); }
  static Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation()))}; }
  // Equal within what float round trips through the transform hierarchy leave.
  bool NearlyEquals(const Pose& o) const {
    return glm::all(glm::lessThanEqual(glm::abs(position - o.position), Vec3(1e-5f))) &&
           std::abs(glm::dot(rotation, o.rotation)) > 1.0f - 1e-7f;
  }
};

}  // namespace engine::physics
