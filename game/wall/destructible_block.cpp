/*
 * Turns a block's polygons into extruded side walls: an outline point yields a front and a back
 * vertex and a quad to the next point, while the bounds grow from the same points. A rebuild also
 * takes a new revision number and clears the settled mark.
 */
#include "game/wall/destructible_block.h"

#include <atomic>

#include "game/wall/vector_ex.h"

namespace {

// Unique across blocks, so that a part's revision never repeats after the wall re-merges.
std::uint64_t NextBlockRevision() {
  static std::atomic<std::uint64_t> counter{0};
  // Counting before returning makes 1 the first number given out, so 0 stays with blocks that were
  // never built.
  return ++counter;
}

}  // namespace

void DestructibleBlock::UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth) {
  polygons = std::move(inPolygons);
  settled = false;
  revision_ = NextBlockRevision();

  std::size_t points = 0;
  for (const auto& polygon : polygons) points += polygon.size();
  subVertices.resize(2 * points);
  subTexCoords.resize(2 * points);
  subNormals.assign(2 * points, engine::Vec3(0, 1, 0));
  subTriangles.resize(6 * points);

  std::uint32_t v = 0;
  std::size_t t = 0;
  engine::Vec3 lo(0), hi(0);
  for (const auto& polygon : polygons) {
    const std::uint32_t first = v;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
      const engine::Vec3 front = VectorEx::ToVector3f(polygon[k]);
      // The first point seeds both corners; growing from zero would pull the origin into the box.
      lo = v == 0 ? front : glm::min(lo, front);
      hi = v == 0 ? front : glm::max(hi, front);
      subVertices[v] = front;
      subVertices[v + 1] = {front.x, front.y, front.z + depth};
      subTexCoords[v] = {0.0f, 0.0f};
      subTexCoords[v + 1] = {0.0f, 0.1f};
      // The last point's quad closes onto this outline's own first point.
      const bool last = k + 1 == n;
      // For a lone square, the first quad uses vertices 0, 2, 1 and 2, 3, 1; the last, at v = 6,
      // wraps back to 0 and 1.
      const std::uint32_t nextFront = last ? first : v + 2;
      const std::uint32_t nextBack = last ? first + 1 : v + 3;
      subTriangles[t] = v;
      subTriangles[t + 1] = nextFront;
      subTriangles[t + 2] = v + 1;
      subTriangles[t + 3] = nextFront;
      subTriangles[t + 4] = nextBack;
      subTriangles[t + 5] = v + 1;
      v += 2;
      t += 6;
    }
  }
  const engine::Vec3 back(0, 0, depth);
  subBounds_ = v == 0 ? engine::Bounds{} : engine::Bounds::FromMinMax(glm::min(lo, lo + back), glm::max(hi, hi + back));
}
