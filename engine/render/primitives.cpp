#include "engine/render/primitives.h"

namespace engine {
namespace {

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
  m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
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
  m->triangles = {0, 2, 1, 0, 3, 2};
  m->RecalculateBounds();
  return m;
}

}  // namespace engine
