/*
 * Builds the matrix that slides points along the light onto a plane: for the plane y = 0 and light
 * (0.6, -0.8, 0), the point (0, 2, 0) lands at (1.5, 0, 0).
 */
#include "engine/render/planar_shadow.h"

namespace engine {

Mat4 PlanarShadowMatrix(const Vec3& planePoint, const Vec3& planeNormal, const Vec3& lightDirection) {
  // p' = p - L * (n.(p - p0)) / (n.L)
  const Vec3 n = glm::normalize(planeNormal);
  // Needs no normalizing: its length cancels in l / nl.
  const Vec3 l = lightDirection;
  const float nl = glm::dot(n, l);
  const float d = glm::dot(n, planePoint);
  Mat4 m(1.0f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) m[col][row] -= l[row] * n[col] / nl;
  for (int row = 0; row < 3; ++row) m[3][row] += l[row] * d / nl;
  return m;
}

}  // namespace engine
