/*
 * Builds simple meshes by appending vertices and triangle indices to a Mesh. The helpers read the
 * current vertex count first and offset their indices by it, so several parts can go into one
 * mesh, as the cylinder's side and two caps do. Each triangle is wound so that the cross product
 * of its first two edges points out of the surface. The public functions recalculate the bounds
 * last, once all the vertices are in.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// The face lies `half` away from the origin along its normal. `up` x `right` must equal `normal`,
// or the winding will face inward. Faces do not share vertices, which keeps the normals flat at
// the cube's edges.
void AddFace(Mesh& m, const Vec3& normal, const Vec3& right, const Vec3& up, float half) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const Vec3 centre = normal * half;
  const Vec3 corners[4] = {centre - right * half - up * half, centre + right * half - up * half, centre + right * half + up * half,
                           centre - right * half + up * half};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(normal);
    m.uv.push_back(uvs[i]);
  }
  // Corners run lower-left, lower-right, upper-right, upper-left; the two triangles share the
  // diagonal from the first to the third.
  m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

std::uint32_t AddVertex(Mesh& m, const Vec3& position, const Vec3& normal, const Vec2& uv) {
  m.vertices.push_back(position);
  m.normals.push_back(normal);
  m.uv.push_back(uv);
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Point i of a circle of `segments` points of radius r in the x-z plane at height y.
Vec3 CirclePoint(int i, int segments, float r, float y) {
  // Point `segments` falls on point 0 again, up to rounding; callers use it to close a seam.
  const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
  return {r * std::cos(a), y, r * std::sin(a)};
}

// A flat disc at height y facing `normalY` (+1 up, -1 down).
void AddDisc(Mesh& m, float radius, float y, float normalY, int segments) {
  const Vec3 normal(0, normalY, 0);
  const std::uint32_t centre = AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    const Vec3 p = CirclePoint(i, segments, radius, y);
    // Maps the disc into the texture's inscribed circle: x = -radius gives u = 0, x = radius gives
    // u = 1. The radius must not be zero.
    AddVertex(m, p, normal, {0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.z / radius});
  }
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
    // The last rim point wraps to the first. No doubled seam vertex is needed, as the texture
    // coordinates come from the position.
    const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
    // Angles grow from +x toward +z, so the order centre, b, a faces up and the reverse faces
    // down.
    if (normalY > 0)
      m.triangles.insert(m.triangles.end(), {centre, b, a});
    else
      m.triangles.insert(m.triangles.end(), {centre, a, b});
  }
}

// The side of a truncated cone between two circles, with smooth normals; `bottom` and `top` are
// (radius, height) of each circle.
void AddSide(Mesh& m, Vec2 bottom, Vec2 top, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  // The upward tilt of the normal, perpendicular to the side: 0 for a cylinder, 0.5 for a cone of
  // radius 1 and height 2. The two heights must differ.
  const float slope = (bottom.x - top.x) / (top.y - bottom.y);
  // One column more than there are segments: the last repeats the first position with u = 1
  // instead of 0, so the texture does not run backwards across the last segment.
  for (int i = 0; i <= segments; ++i) {
    const Vec3 out = CirclePoint(i, segments, 1, 0);
    const Vec3 normal = glm::normalize(Vec3(out.x, slope, out.z));
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(m, out * bottom.x + Vec3(0, bottom.y, 0), normal, {u, 0});
    AddVertex(m, out * top.x + Vec3(0, top.y, 0), normal, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Columns are stored as bottom, top pairs, so the next column starts two indices on. Where the
    // top radius is 0, the second triangle of each pair has no area.
    const std::uint32_t b0 = base + 2 * static_cast<std::uint32_t>(i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    m.triangles.insert(m.triangles.end(), {b0, t0, b1, b1, t0, t1});
  }
}

}  // namespace

std::shared_ptr<Mesh> MakeCubeMesh(float size) {
  auto m = std::make_shared<Mesh>();
  const float h = size * 0.5f;
  AddFace(*m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, h);
  AddFace(*m, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, h);
  AddFace(*m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, h);
  AddFace(*m, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, h);
  AddFace(*m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, h);
  AddFace(*m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, h);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> MakeQuadMesh(const Vec2& size) {
  auto m = std::make_shared<Mesh>();
  const Vec2 h = size * 0.5f;
  m->vertices = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
  m->normals.assign(4, Vec3(0, 0, -1));
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Same winding as AddFace, so the visible side is the one toward -z.
  m->triangles = {0, 2, 1, 0, 3, 2};
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto m = std::make_shared<Mesh>();
  for (int ring = 0; ring <= rings; ++ring) {
    const float v = static_cast<float>(ring) / static_cast<float>(rings);
    const float polar = glm::pi<float>() * v;
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      // Rings run from the bottom pole (y = -1) to the top. The point has unit length, so it
      // serves as the normal too.
      const Vec3 out = CirclePoint(i, segments, std::sin(polar), -std::cos(polar));
      AddVertex(*m, out * radius, out, {u, v});
    }
  }
  // Each ring holds segments + 1 vertices because of the doubled seam; 24 segments and 12 rings
  // give 25 x 13 = 325 vertices.
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
      const std::uint32_t a = ring * row + i, b = a + 1, c = a + row, d = c + 1;
      m->triangles.insert(m->triangles.end(), {a, c, b, b, c, d});
    }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> MakeCylinderMesh(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  AddSide(*m, {radius, -h}, {radius, h}, segments);
  AddDisc(*m, radius, h, 1, segments);
  AddDisc(*m, radius, -h, -1, segments);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> MakeConeMesh(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  // A top radius of 0 closes the side at the apex, so only the base needs a disc.
  AddSide(*m, {radius, 0}, {0, height}, segments);
  AddDisc(*m, radius, 0, -1, segments);
  m->RecalculateBounds();
  return m;
}

}  // namespace engine
