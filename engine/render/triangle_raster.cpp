#include "engine/render/triangle_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/mesh/mesh.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// First texel index whose centre is at or right of (above) `edge`, clamped to [0, limit]: the ceiling
// of edge - 1/2 without a library call or a branch, since every crossing of every row pays it.
inline int FirstCentreFrom(float edge, int limit) {
  const float t = std::min(std::max(0.0f, edge - 0.5f), static_cast<float>(limit));  // NaN gives 0
  const int i = static_cast<int>(t);
  return i + (static_cast<float>(i) < t ? 1 : 0);
}

// A mesh edge from its lower end to its upper end, with the rows whose centres it crosses. Every
// triangle that has it builds it from the same two points, so all of them see bit-identical
// crossings. `weight` is how many of them lie right of it (their row spans start at it) minus how
// many lie left (their spans end there): the two triangles on either side of an inner edge cancel,
// which leaves the outline.
struct Edge {
  std::uint32_t lower, upper;
  int weight;
  Vec2 p;
  float slope;  // dx / dy
  int row0, row1;
  float XAt(float y) const { return p.x + (y - p.y) * slope; }
};

// Writes row spans into the target and keeps the rectangle they cover.
class SpanWriter {
 public:
  SpanWriter(Texture& target, std::uint32_t keep, std::uint32_t value)
      : width_(target.Width()), texels_(target.Texels()), bytes_(target.Bytes()), keep_(keep), value_(value) {
    std::uint8_t channels[4];
    std::memcpy(channels, &value, 4);
    byte_ = channels[3];
  }

  TexelRect Written() const { return x0_ < x1_ ? TexelRect{x0_, y0_, x1_, y1_} : TexelRect{}; }

  // Texels x0 .. x1 - 1 of row y, x0 < x1.
  void Write(int y, int x0, int x1) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    if (bytes_) std::memset(bytes_ + row + x0, byte_, static_cast<std::size_t>(x1 - x0));
    else WriteTexels(texels_ + row + x0, x1 - x0);
    x0_ = std::min(x0_, x0);
    x1_ = std::max(x1_, x1);
    y0_ = std::min(y0_, y);
    y1_ = std::max(y1_, y + 1);
  }

 private:
  // Two texels at a time; a masked write is a read-modify-write of every texel.
  void WriteTexels(std::uint32_t* p, int n) const {
    if (keep_ == 0) {
      std::fill(p, p + n, value_);
      return;
    }
    const std::uint64_t keep2 = keep_ * 0x100000001ull, value2 = value_ * 0x100000001ull;
    for (; n >= 2; n -= 2, p += 2) {
      std::uint64_t pair;
      std::memcpy(&pair, p, 8);
      pair = (pair & keep2) | value2;
      std::memcpy(p, &pair, 8);
    }
    if (n) *p = (*p & keep_) | value_;
  }

  int width_;
  std::uint32_t* texels_;
  std::uint8_t* bytes_;
  std::uint32_t keep_;   // bits of the old texel that survive
  std::uint32_t value_;  // already restricted to the written bits
  std::uint8_t byte_ = 0;  // the alpha of value, for one-byte targets
  int x0_ = std::numeric_limits<int>::max(), y0_ = std::numeric_limits<int>::max(), x1_ = 0, y1_ = 0;
};

// Adds the three edges of a triangle that cross any row centre, weighted by the side it lies on.
void AddTriangleEdges(std::vector<Edge>& edges, const std::vector<Vec2>& points, std::uint32_t ia, std::uint32_t ib,
                      std::uint32_t ic, int height) {
  if (points[ia].y > points[ib].y) std::swap(ia, ib);
  if (points[ib].y > points[ic].y) std::swap(ib, ic);
  if (points[ia].y > points[ib].y) std::swap(ia, ib);
  const Vec2 a = points[ia], b = points[ib], c = points[ic];
  // b left of the long edge a-c: the short edges open the triangle's spans and the long one closes them.
  const float cross = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
  if (cross == 0) return;  // no area, no texel centre inside
  const int side = cross > 0 ? 1 : -1;
  const int y0 = FirstCentreFrom(a.y, height), yMid = FirstCentreFrom(b.y, height), y1 = FirstCentreFrom(c.y, height);
  const auto add = [&](std::uint32_t lo, std::uint32_t hi, int weight, int row0, int row1) {
    if (row0 >= row1) return;
    const Vec2 p = points[lo], q = points[hi];
    edges.push_back({lo, hi, weight, p, q.y != p.y ? (q.x - p.x) / (q.y - p.y) : 0.0f, row0, row1});
  };
  add(ia, ib, side, y0, yMid);
  add(ib, ic, side, yMid, y1);
  add(ia, ic, -side, y0, y1);
}

// Sums the weights of copies of one edge and drops the edges whose weights cancel.
void MergeEdges(std::vector<Edge>& edges) {
  std::sort(edges.begin(), edges.end(),
            [](const Edge& l, const Edge& r) { return l.lower != r.lower ? l.lower < r.lower : l.upper < r.upper; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < edges.size();) {
    Edge e = edges[i];
    for (++i; i < edges.size() && edges[i].lower == e.lower && edges[i].upper == e.upper; ++i) e.weight += edges[i].weight;
    if (e.weight != 0) edges[kept++] = e;
  }
  edges.resize(kept);
}

// One row across the given edges: their crossings left to right, and the spans where the count of
// open triangles is positive.
void FillRow(SpanWriter& out, int y, const std::vector<const Edge*>& active, int width) {
  static thread_local std::vector<std::pair<int, int>> crossings;  // texel x, weight
  const float yc = static_cast<float>(y) + 0.5f;
  crossings.resize(active.size());
  for (std::size_t k = 0; k < active.size(); ++k) {
    const std::pair<int, int> c(FirstCentreFrom(active[k]->XAt(yc), width), active[k]->weight);
    std::size_t at = k;
    for (; at > 0 && crossings[at - 1].first > c.first; --at) crossings[at] = crossings[at - 1];
    crossings[at] = c;
  }
  int open = 0, start = 0;
  for (std::size_t i = 0; i < crossings.size();) {
    const int x = crossings[i].first, before = open;
    for (; i < crossings.size() && crossings[i].first == x; ++i) open += crossings[i].second;
    if (before <= 0 && open > 0) start = x;
    else if (before > 0 && open <= 0 && x > start) out.Write(y, start, x);
  }
}

// Each row once, in bands of rows over which the same edges are crossed. A band of two edges that
// open and close the same count (every band of a simple outline) needs no sorting.
void FillRows(SpanWriter& out, std::vector<Edge>& edges, int width) {
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.row0 < r.row0; });
  static thread_local std::vector<const Edge*> active;
  active.clear();
  std::size_t next = 0;
  for (int y = edges.empty() ? 0 : edges.front().row0;;) {
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->row1 <= y; }), active.end());
    if (active.empty()) {
      if (next == edges.size()) return;
      y = std::max(y, edges[next].row0);
    }
    for (; next < edges.size() && edges[next].row0 <= y; ++next) active.push_back(&edges[next]);
    int end = next < edges.size() ? edges[next].row0 : std::numeric_limits<int>::max();
    for (const Edge* e : active) end = std::min(end, e->row1);
    if (active.size() == 2 && active[0]->weight == -active[1]->weight) {
      const Edge& opens = active[0]->weight > 0 ? *active[0] : *active[1];
      const Edge& closes = active[0]->weight > 0 ? *active[1] : *active[0];
      for (; y < end; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const int x0 = FirstCentreFrom(opens.XAt(yc), width), x1 = FirstCentreFrom(closes.XAt(yc), width);
        if (x0 < x1) out.Write(y, x0, x1);
      }
    } else {
      for (; y < end; ++y) FillRow(out, y, active, width);
    }
  }
}

}  // namespace

TexelRect RasterizeMesh(Texture& target, const Mesh& mesh, const Mat4& toTexels, std::uint32_t value, glm::bvec4 writeMask) {
  // One-byte targets hold the alpha only.
  if (target.Format() != TextureFormat::RGBA32) writeMask = glm::bvec4(false, false, false, writeMask.w);
  const std::uint8_t maskBytes[4] = {static_cast<std::uint8_t>(writeMask.x ? 0xFF : 0), static_cast<std::uint8_t>(writeMask.y ? 0xFF : 0),
                                     static_cast<std::uint8_t>(writeMask.z ? 0xFF : 0), static_cast<std::uint8_t>(writeMask.w ? 0xFF : 0)};
  std::uint32_t written;
  std::memcpy(&written, maskBytes, 4);
  if (written == 0) return {};
  SpanWriter out(target, ~written, value & written);

  static thread_local std::vector<Vec2> points;
  points.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec4 p = toTexels * Vec4(mesh.vertices[i], 1);
    points[i] = p.w != 0 && p.w != 1 ? Vec2(p.x, p.y) / p.w : Vec2(p.x, p.y);
  }
  const std::size_t n = mesh.vertices.size();
  static thread_local std::vector<Edge> edges;
  edges.clear();
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const std::uint32_t ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
    if (ia >= n || ib >= n || ic >= n) continue;
    const Vec2 a = points[ia], b = points[ib], c = points[ic];
    if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y)) continue;
    AddTriangleEdges(edges, points, ia, ib, ic, target.Height());
  }
  MergeEdges(edges);
  FillRows(out, edges, target.Width());
  return out.Written();
}

}  // namespace engine
