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

// An edge from its lower end p to its upper end q. Two triangles sharing an edge build it from the
// same two points, so they compute bit-identical crossings and meet without gaps or overlaps.
struct Edge {
  Vec2 p;
  float slope;  // dx / dy
  Edge(const Vec2& lower, const Vec2& upper) : p(lower), slope((upper.x - lower.x) / (upper.y - lower.y)) {}
  float XAt(float y) const { return p.x + (y - p.y) * slope; }
};

// First texel index whose centre is at or right of (above) `edge`, clamped to [0, limit].
inline int FirstCentreFrom(float edge, int limit) {
  const float i = std::ceil(edge - 0.5f);
  return static_cast<int>(std::clamp(i, 0.0f, static_cast<float>(limit)));
}

// Writes two texels at a time; the masked write is a read-modify-write of every texel.
void WriteSpan(std::uint32_t* p, int n, std::uint32_t keep, std::uint32_t value) {
  if (keep == 0) {
    std::fill(p, p + n, value);
    return;
  }
  const std::uint64_t keep2 = keep * 0x100000001ull, value2 = value * 0x100000001ull;
  for (; n >= 2; n -= 2, p += 2) {
    std::uint64_t pair;
    std::memcpy(&pair, p, 8);
    pair = (pair & keep2) | value2;
    std::memcpy(p, &pair, 8);
  }
  if (n) *p = (*p & keep) | value;
}

void FillTriangle(const Span& s, Vec2 a, Vec2 b, Vec2 c) {
  if (a.y > b.y) std::swap(a, b);
  if (b.y > c.y) std::swap(b, c);
  if (a.y > b.y) std::swap(a, b);
  const int y0 = FirstCentreFrom(a.y, s.height), yMid = FirstCentreFrom(b.y, s.height), y1 = FirstCentreFrom(c.y, s.height);
  if (y0 >= y1) return;
  const Edge longEdge(a, c);
  auto rows = [&](int from, int to, const Edge& shortEdge) {
    for (int y = from; y < to; ++y) {
      const float yc = static_cast<float>(y) + 0.5f;
      const float xl = longEdge.XAt(yc), xs = shortEdge.XAt(yc);
      const int x0 = FirstCentreFrom(std::min(xl, xs), s.width), x1 = FirstCentreFrom(std::max(xl, xs), s.width);
      if (x1 > x0) WriteSpan(s.texels + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + x0, x1 - x0, s.keep, s.value);
    }
  };
  // Rows whose centres lie below b cross a-b, the others b-c; a flat half has no rows.
  if (yMid > y0) rows(y0, yMid, Edge(a, b));
  if (y1 > yMid) rows(yMid, y1, Edge(b, c));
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
