#pragma once
// Conversions between the engine's glm types and Bullet's, for the physics sources only.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.h"

namespace engine::physics {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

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
