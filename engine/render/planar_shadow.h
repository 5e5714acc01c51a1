#pragma once
// Flat shadows: every renderer that casts shadows is flattened along the light onto the plane of each
// receiver (its object's local x-y plane) and drawn there in the receiver's shadow colour, clipped to
// the receiver's mesh bounds. Renderers set to ShadowsOnly appear only this way.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PlanarShadowReceiver : public Component {
 public:
  Color shadowColor{0.1f, 0.1f, 0.15f, 0.6f};
  // Layers whose renderers cast onto this receiver (bit per layer).
  std::uint32_t casterLayerMask = 0xFFFFFFFFu;
  // Lifts the shadow off the plane toward the light side, against depth fighting.
  float offset = 0.002f;
  // The direction the shadow falls along; zero: the main light's. A receiver that must show a
  // caster's outline at its true place (a silhouette to trace) casts straight along its normal.
  Vec3 lightDirection{0};
};

// Projects world points along `lightDirection` onto the plane through `planePoint` with `planeNormal`.
// Undefined when the light runs parallel to the plane.
Mat4 PlanarShadowMatrix(const Vec3& planePoint, const Vec3& planeNormal, const Vec3& lightDirection);

}  // namespace engine
