#pragma once
// Vector and rotation helpers shared by the engine. Angles are in degrees; Euler angles compose as a
// rotation about z, then x, then y.
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colours are RGBA in [0, 1].
using Color = glm::vec4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

Quat EulerToQuat(const Vec3& degrees);
// Each angle in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Rotation that turns +z toward `forward` with +y as near `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
float NormalizeAngle(float degrees);  // into [0, 360)

// `from` moved the fraction `t` of the way to `to`, per frame for smoothing; `t` is held to [0, 1]
// so that a long frame stops at `to` instead of overshooting it.
template <typename T>
T StepToward(const T& from, const T& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace engine
