#pragma once
// Ear clipping for the clockwise outlines (x right, y up) of the touch clipper's shapes; the
// triangles become the brush mesh that paints the wall face.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

struct Triangulate {
  // Indices into `vertices`, three per triangle, using x and y only. A counter-clockwise outline
  // has no ears at its convex corners and is left (partly) untriangulated.
  static std::vector<std::uint32_t> Execute(const std::vector<engine::Vec3>& vertices);
  // Strictly inside: a point on an edge or a corner, or any NaN, is not contained.
  static bool TriangleContainsPoint(const engine::Vec2& A, const engine::Vec2& B, const engine::Vec2& C,
                                    const engine::Vec2& P);
};
