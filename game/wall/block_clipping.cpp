#include "game/wall/block_clipping.h"

#include <algorithm>

#include "game/wall/truncate.h"

ClipperLib::Path BlockSquare(int x, int y, long long blockSizeScaled) {
  const long long left = x * blockSizeScaled, right = (x + 1) * blockSizeScaled;
  const long long bottom = y * blockSizeScaled, top = (y + 1) * blockSizeScaled;
  return {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
}

namespace {

// A square as the polygon library gives back a lone one: the last corner first.
ClipperLib::Path AsReturned(ClipperLib::Path square) {
  std::rotate(square.begin(), square.end() - 1, square.end());
  return square;
}

}  // namespace

std::optional<BlockRange> BlocksUnderBounds(const ClipBounds& bounds, const engine::Vec2& wallPosition, float blockSize,
                                            int resolutionX, int resolutionY) {
  if (!(blockSize > 0.0f)) return std::nullopt;
  const auto cell = [&](float world, float origin) { return TruncateTowardZero((world - origin) / blockSize); };
  BlockRange range;
  const long long xMin = std::max(0LL, cell(bounds.lowerPoint.x, wallPosition.x));
  if (xMin > resolutionX - 1) return std::nullopt;
  const long long yMin = std::max(0LL, cell(bounds.lowerPoint.y, wallPosition.y));
  if (yMin > resolutionY - 1) return std::nullopt;
  const long long xMax = std::min(cell(bounds.upperPoint.x, wallPosition.x), static_cast<long long>(resolutionX - 1));
  if (xMax < 0) return std::nullopt;
  const long long yMax = std::min(cell(bounds.upperPoint.y, wallPosition.y), static_cast<long long>(resolutionY - 1));
  if (yMax < 0) return std::nullopt;
  range.xMin = static_cast<int>(xMin);
  range.xMax = static_cast<int>(xMax);
  range.yMin = static_cast<int>(yMin);
  range.yMax = static_cast<int>(yMax);
  return range;
}

namespace {

using Vertex = ClipperLib::IntPoint;

// Points this far from the origin keep the products of Turn inside 64 bits.
constexpr long long kTurnLimit = 1LL << 30;

bool InTurnRange(const ClipperLib::Path& points) {
  return std::all_of(points.begin(), points.end(), [](const Vertex& v) {
    return v.X >= -kTurnLimit && v.X <= kTurnLimit && v.Y >= -kTurnLimit && v.Y <= kTurnLimit;
  });
}

// Twice the signed area of (a, b, c): positive for a left turn. The points are bounded (see
// InTurnRange), so the products fit.
long long Turn(const Vertex& a, const Vertex& b, const Vertex& c) { return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X); }

// 1 or -1 by the way `outline` turns when it is a convex polygon going round once (either way),
// else 0. Exact on the integer points; 0 whenever unsure.
int ConvexTurn(const ClipperLib::Path& outline) {
  const std::size_t n = outline.size();
  if (n < 3 || !InTurnRange(outline)) return 0;
  // Turning one way throughout, and going up and down once each: a simple convex polygon, not a
  // star that winds twice.
  int sign = 0, flips = 0, firstDy = 0, lastDy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex &a = outline[i], &b = outline[(i + 1) % n], &c = outline[(i + 2) % n];
    if (const long long turn = Turn(a, b, c); turn != 0) {
      const int s = turn > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return 0;
      sign = s;
    }
    const int dy = (b.Y > a.Y) - (b.Y < a.Y);
    if (dy == 0) continue;
    if (lastDy != 0 && dy != lastDy) ++flips;
    if (firstDy == 0) firstDy = dy;
    lastDy = dy;
  }
  if (lastDy != firstDy) ++flips;  // round the closing corner
  return flips == 2 ? sign : 0;
}

// The box around the paths' points; empty (min above max) when there are none.
BlockClipper::Box BoxOf(const ClipperLib::Paths& paths) {
  BlockClipper::Box box{ClipperLib::hiRange, ClipperLib::hiRange, -ClipperLib::hiRange, -ClipperLib::hiRange};
  for (const auto& path : paths)
    for (const Vertex& v : path) {
      box.xMin = std::min(box.xMin, v.X);
      box.yMin = std::min(box.yMin, v.Y);
      box.xMax = std::max(box.xMax, v.X);
      box.yMax = std::max(box.yMax, v.Y);
    }
  return box;
}

}  // namespace

BlockClipper::BlockClipper(const ClipperLib::Path& outline, ClipType type)
    : outline_(outline), type_(type), convexTurn_(ConvexTurn(outline)), box_(BoxOf({outline})) {}

bool BlockClipper::Misses(const ClipperLib::Paths& material) const {
  const Box m = BoxOf(material);
  return m.xMin > m.xMax || box_.xMax < m.xMin || m.xMax < box_.xMin || box_.yMax < m.yMin || m.yMax < box_.yMin;
}

bool BlockClipper::OutlineHolds(const ClipperLib::Path& points) const {
  if (convexTurn_ == 0 || !InTurnRange(points)) return false;
  // Strictly inside the outline is strictly inside its box, where most squares already fail.
  const auto inBox = [this](const Vertex& p) { return box_.xMin < p.X && p.X < box_.xMax && box_.yMin < p.Y && p.Y < box_.yMax; };
  if (!std::all_of(points.begin(), points.end(), inBox)) return false;
  const std::size_t n = outline_.size();
  for (const Vertex& p : points)
    for (std::size_t i = 0; i < n; ++i)
      if (Turn(outline_[i], outline_[(i + 1) % n], p) * convexTurn_ <= 0) return false;
  return true;
}

ClipperLib::Paths BlockClipper::Clip(const ClipperLib::Paths& material, const ClipperLib::Path& square) {
  if (type_ == ClipType::Sub) {
    if (OutlineHolds(square)) return {};
    // The outline's edges apart from a lone square change nothing of what the library makes of
    // it, and what it returns it returns as it is.
    if (material.size() == 1 && material.front().size() == 4 && Misses(material)) {
      ClipperLib::Path returned = AsReturned(square);
      if (material.front() == square || material.front() == returned) return {std::move(returned)};
    }
  }
  ClipperLib::Paths result;
  clipper_.Clear();
  clipper_.AddPaths(material, ClipperLib::ptSubject, true);
  clipper_.AddPath(outline_, ClipperLib::ptClip, true);
  clipper_.Execute(type_ == ClipType::Sub ? ClipperLib::ctDifference : ClipperLib::ctUnion, result, ClipperLib::pftNonZero,
                   ClipperLib::pftNonZero);
  if (type_ == ClipType::Add) {
    clipper_.Clear();
    clipper_.AddPaths(result, ClipperLib::ptSubject, true);
    clipper_.AddPath(square, ClipperLib::ptClip, true);
    clipper_.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  return result;
}

void MergeBlockMeshes(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh) {
  std::size_t vertexCount = 0, indexCount = 0;
  for (const auto& block : blocks) {
    vertexCount += block.subVertices.size();
    indexCount += block.subTriangles.size();
  }
  mesh.Clear();
  mesh.vertices.reserve(vertexCount);
  mesh.uv.reserve(vertexCount);
  mesh.normals.reserve(vertexCount);
  mesh.triangles.reserve(indexCount);
  mesh.parts.reserve(blocks.size());
  for (const auto& block : blocks) {
    const auto vertexOffset = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto indexOffset = static_cast<std::uint32_t>(mesh.triangles.size());
    mesh.vertices.insert(mesh.vertices.end(), block.subVertices.begin(), block.subVertices.end());
    mesh.uv.insert(mesh.uv.end(), block.subTexCoords.begin(), block.subTexCoords.end());
    mesh.normals.insert(mesh.normals.end(), block.subNormals.begin(), block.subNormals.end());
    for (const std::uint32_t index : block.subTriangles) mesh.triangles.push_back(index + vertexOffset);
    mesh.parts.push_back({indexOffset, static_cast<std::uint32_t>(block.subTriangles.size()), block.Revision()});
  }
  mesh.RecalculateBounds();
  mesh.MarkChanged();
}
