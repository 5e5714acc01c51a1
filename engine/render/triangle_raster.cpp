#include "engine/render/triangle_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct Span {
  std::uint32_t* texels;
  int width;
  int height;
  std::uint32_t keep;   // bits of the old texel that survive
  std::uint32_t value;  // already restricted to the written bits
};

// x of the edge p -> q (p below q) at height y. Edges are always evaluated from the lower end so that
// two triangles sharing an edge compute identical crossings.
inline float EdgeX(const Vec2& p, const Vec2& q, float y) { return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y); }

// First texel index whose centre is at or right of (above) `edge`, clamped to [0, limit].
inline int FirstCentreFrom(float edge, int limit) {
  const float i = std::ceil(edge - 0.5f);
  return static_cast<int>(std::clamp(i, 0.0f, static_cast<float>(limit)));
}

void FillTriangle(const Span& s, Vec2 a, Vec2 b, Vec2 c) {
  if (a.y > b.y) std::swap(a, b);
  if (b.y > c.y) std::swap(b, c);
  if (a.y > b.y) std::swap(a, b);
  const int y0 = FirstCentreFrom(a.y, s.height), y1 = FirstCentreFrom(c.y, s.height);
  for (int y = y0; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xLong = EdgeX(a, c, yc);
    const float xShort = yc < b.y ? EdgeX(a, b, yc) : EdgeX(b, c, yc);
    const int x0 = FirstCentreFrom(std::min(xLong, xShort), s.width);
    const int x1 = FirstCentreFrom(std::max(xLong, xShort), s.width);
    std::uint32_t* row = s.texels + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
    if (s.keep == 0) {
      std::fill(row + x0, row + x1, s.value);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = (row[x] & s.keep) | s.value;
    }
  }
}

}  // namespace

void RasterizeMesh(Texture& target, const Mesh& mesh, const Mat4& toTexels, std::uint32_t value, glm::bvec4 writeMask) {
  const std::uint8_t maskBytes[4] = {static_cast<std::uint8_t>(writeMask.x ? 0xFF : 0), static_cast<std::uint8_t>(writeMask.y ? 0xFF : 0),
                                     static_cast<std::uint8_t>(writeMask.z ? 0xFF : 0), static_cast<std::uint8_t>(writeMask.w ? 0xFF : 0)};
  std::uint32_t written;
  std::memcpy(&written, maskBytes, 4);
  if (written == 0) return;
  const Span span{target.Texels(), target.Width(), target.Height(), ~written, value & written};

  static thread_local std::vector<Vec2> points;
  points.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec4 p = toTexels * Vec4(mesh.vertices[i], 1);
    points[i] = p.w != 0 && p.w != 1 ? Vec2(p.x, p.y) / p.w : Vec2(p.x, p.y);
  }
  const std::size_t n = mesh.vertices.size();
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const std::uint32_t ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
    if (ia >= n || ib >= n || ic >= n) continue;
    const Vec2 a = points[ia], b = points[ib], c = points[ic];
    if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y)) continue;
    FillTriangle(span, a, b, c);
  }
}

}  // namespace engine
