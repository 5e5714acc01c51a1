/*
 * Converts between Euler angles in degrees and quaternions, and builds a rotation from a view
 * direction; angles read back from a quaternion pass through NormalizeAngle.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quat EulerToQuat(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to 360.0f, which must wrap to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 QuatToEuler(const Quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  float x, y, z;
  if (std::fabs(r12) < 0.99999f) {
    x = std::asin(-r12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At x = ±90 degrees, y and z turn about the same axis, so z is fixed at 0 and y takes the
    // whole turn.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)), NormalizeAngle(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // `up` is zero or lies along `f`, so an axis that cannot be parallel to `f` replaces it.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kUp, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine
