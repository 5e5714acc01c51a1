#include "engine/render/triangle_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Writes row spans into the target and keeps the rectangle they cover.
class SpanWriter {
 public:
  SpanWriter(Texture& target, std::uint32_t keep, std::uint32_t value)
      : width_(target.Width()), height_(target.Height()), texels_(target.Texels()), bytes_(target.Bytes()),
        keep_(keep), value_(value) {
    std::uint8_t channels[4];
    std::memcpy(channels, &value, 4);
    byte_ = channels[3];
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  TexelRect Written() const { return x0_ < x1_ ? TexelRect{x0_, y0_, x1_, y1_} : TexelRect{}; }

  // Rows rowFrom .. rowTo - 1 may receive spans.
  void BeginRows(int rowFrom, int rowTo) {
    rowFrom_ = rowFrom;
    pending_.assign(static_cast<std::size_t>(std::max(rowTo - rowFrom, 0)), {0, 0});
  }

  // Texels x0 .. x1 - 1 of row y, x0 < x1. Spans that touch are joined and written once, so that the
  // triangles of a fan cost about one write per row.
  void Add(int y, int x0, int x1) {
    auto& [lo, hi] = pending_[static_cast<std::size_t>(y - rowFrom_)];
    if (lo < hi && x0 <= hi && x1 >= lo) {
      lo = std::min(lo, x0);
      hi = std::max(hi, x1);
      return;
    }
    if (lo < hi) Write(y, lo, hi);
    lo = x0;
    hi = x1;
  }

  // Writes what is still pending.
  void Flush() {
    for (std::size_t i = 0; i < pending_.size(); ++i)
      if (pending_[i].first < pending_[i].second) Write(rowFrom_ + static_cast<int>(i), pending_[i].first, pending_[i].second);
  }

 private:
  void Write(int y, int x0, int x1) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    if (bytes_) std::memset(bytes_ + row + x0, byte_, static_cast<std::size_t>(x1 - x0));
    else WriteTexels(texels_ + row + x0, x1 - x0);
    x0_ = std::min(x0_, x0);
    x1_ = std::max(x1_, x1);
    y0_ = std::min(y0_, y);
    y1_ = std::max(y1_, y + 1);
  }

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

  int width_, height_;
  std::uint32_t* texels_;
  std::uint8_t* bytes_;
  std::uint32_t keep_;   // bits of the old texel that survive
  std::uint32_t value_;  // already restricted to the written bits
  std::uint8_t byte_ = 0;  // the alpha of value, for one-byte targets
  int rowFrom_ = 0;
  std::vector<std::pair<int, int>> pending_;  // per row: the joined span not yet written
  int x0_ = std::numeric_limits<int>::max(), y0_ = std::numeric_limits<int>::max(), x1_ = 0, y1_ = 0;
};

// An edge from its lower end p to its upper end q. Two triangles sharing an edge build it from the
// same two points, so they compute bit-identical crossings and meet without gaps or overlaps.
struct Edge {
  Vec2 p;
  float slope;  // dx / dy
  Edge(const Vec2& lower, const Vec2& upper)
      : p(lower), slope(upper.y != lower.y ? (upper.x - lower.x) / (upper.y - lower.y) : 0.0f) {}
  float XAt(float y) const { return p.x + (y - p.y) * slope; }
};

// First texel index whose centre is at or right of (above) `edge`, clamped to [0, limit]: the ceiling
// of edge - 1/2, without a library call since every span edge pays it.
inline int FirstCentreFrom(float edge, int limit) {
  const float t = edge - 0.5f;
  if (!(t > 0.0f)) return 0;
  if (t >= static_cast<float>(limit)) return limit;
  const int i = static_cast<int>(t);
  return i + (static_cast<float>(i) < t ? 1 : 0);
}

void FillTriangle(SpanWriter& out, Vec2 a, Vec2 b, Vec2 c) {
  if (a.y > b.y) std::swap(a, b);
  if (b.y > c.y) std::swap(b, c);
  if (a.y > b.y) std::swap(a, b);
  const int y0 = FirstCentreFrom(a.y, out.Height()), yMid = FirstCentreFrom(b.y, out.Height()),
            y1 = FirstCentreFrom(c.y, out.Height());
  if (y0 >= y1) return;
  const Edge longEdge(a, c);
  auto rows = [&](int from, int to, const Edge& shortEdge) {
    for (int y = from; y < to; ++y) {
      const float yc = static_cast<float>(y) + 0.5f;
      const float xl = longEdge.XAt(yc), xs = shortEdge.XAt(yc);
      const int x0 = FirstCentreFrom(std::min(xl, xs), out.Width()), x1 = FirstCentreFrom(std::max(xl, xs), out.Width());
      if (x1 > x0) out.Add(y, x0, x1);
    }
  };
  // Rows whose centres lie below b cross a-b, the others b-c; a flat half has no rows.
  if (yMid > y0) rows(y0, yMid, Edge(a, b));
  if (y1 > yMid) rows(yMid, y1, Edge(b, c));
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
  float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
  for (const Vec2& p : points)
    if (std::isfinite(p.y)) lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
  if (!(lowest <= highest)) return {};
  out.BeginRows(FirstCentreFrom(lowest, out.Height()), FirstCentreFrom(highest, out.Height()));
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const std::uint32_t ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
    if (ia >= n || ib >= n || ic >= n) continue;
    const Vec2 a = points[ia], b = points[ib], c = points[ic];
    if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y)) continue;
    FillTriangle(out, a, b, c);
  }
  out.Flush();
  return out.Written();
}

}  // namespace engine
