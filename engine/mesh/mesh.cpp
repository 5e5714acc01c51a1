/*
 * Clears a mesh and derives its bounds and normals from its vertex and index lists. The two
 * Recalculate methods leave the revision alone, so MarkChanged() is a separate call.
 */
#include "engine/mesh/mesh.h"

namespace engine {

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  parts.clear();
  bounds_ = {};
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = vertices.front(), hi = vertices.front();
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3(0));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh more
    // in the shared normal.
    const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices without a usable triangle get kUp, avoiding division by zero.
    n = len > 1e-12f ? n / len : kUp;
  }
}

}  // namespace engine
