/*
 * Cuts one corner at a time from the outline, as a triangle of neighbouring points a, b, c with no
 * other remaining point inside. After a cut, a stays and b is dropped, so a convex shape becomes a
 * fan: four points give 0, 1, 2 and then 0, 2, 3.
 */
#include "game/wall/triangulate.h"

std::vector<std::uint32_t> Triangulate::Execute(const std::vector<engine::Vec3>& vertices) {
  const std::size_t n = vertices.size();
  if (n < 3) return {};
  if (n == 3) return {0, 1, 2};

  std::vector<std::uint32_t> result;
  result.reserve(3 * (n - 2));
  std::vector<bool> removed(n, false);
  std::size_t remaining = n;
  std::size_t a = 0, b = 1, c = 2;
  // An outline with no ears left would circle forever; the limit ends the search and returns the
  // triangles cut so far.
  const std::size_t budget = 3 * n;
  for (std::size_t step = 0; step <= budget; ++step) {
    const engine::Vec2 A(vertices[a]), B(vertices[b]), C(vertices[c]);
    const float cross = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
    // Points in a straight line count as an ear, so they are removed rather than blocking the
    // search.
    bool ear = cross <= 0.0f;  // false for a counter-clockwise corner and for NaN
    for (std::size_t k = 0; ear && k < n; ++k) {
      if (k == a || k == b || k == c || removed[k]) continue;
      if (TriangleContainsPoint(A, B, C, engine::Vec2(vertices[k]))) ear = false;
    }
    if (ear) {
      result.push_back(static_cast<std::uint32_t>(a));
      result.push_back(static_cast<std::uint32_t>(b));
      result.push_back(static_cast<std::uint32_t>(c));
      if (remaining == 3) return result;
      removed[b] = true;
      --remaining;
    } else {
      a = b;
    }
    std::size_t next = c;
    for (std::size_t tried = 1; tried <= n; ++tried) {
      const std::size_t candidate = (c + tried) % n;
      if (!removed[candidate]) {
        next = candidate;
        break;
      }
    }
    b = c;
    c = next;
  }
  return result;
}

bool Triangulate::TriangleContainsPoint(const engine::Vec2& A, const engine::Vec2& B, const engine::Vec2& C,
                                        const engine::Vec2& P) {
  const float wAB = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
  const float wBC = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
  const float wCA = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
  // Equal signs on all three sides mean inside, whichever way the triangle turns.
  return (wAB > 0 && wBC > 0 && wCA > 0) || (wAB < 0 && wBC < 0 && wCA < 0);
}
