/*
 * Checks the geometry under the wall without an engine: conversion between world units and the
 * integer grid of the polygon library, side walls built from block outlines, and ear-cutting
 * triangulation. One world unit is 100000 grid units, and results are mostly compared exactly
 * because later clips build on them. The side-wall tests pin the vertex and index order, while the
 * triangulation tests expect clockwise outlines for more than three points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/wall/block_clipping.h"
#include "game/wall/destructible_block.h"
#include "game/wall/triangulate.h"
#include "game/wall/vector_ex.h"

namespace {

using ClipperLib::IntPoint;
using engine::Vec2;
using engine::Vec3;
using Indices = std::vector<std::uint32_t>;

TEST(VectorExTest, TruncatesTowardZeroAfterSinglePrecisionScaling) {
  struct Case {
    float world;
    long long expected;
  };
  // Rounding down would fail here: -0.4e-5 scales to -0.4 and must give 0, not -1, and -2.7e-5
  // must give -2, not -3.
  for (const Case& c : {Case{-0.4e-5f, 0}, Case{2.7e-5f, 2}, Case{-2.7e-5f, -2}, Case{0.4f, 40000}, Case{-1.5f, -150000},
                        Case{10.0f, 1000000}}) {
    SCOPED_TRACE(c.world);
    // The negated value goes in as y, so both signs of each case must cut off the same fraction.
    const IntPoint p = VectorEx::ToVector2i({c.world, -c.world});
    EXPECT_EQ(p.X, c.expected);
    EXPECT_EQ(p.Y, -c.expected);
  }
}

TEST(VectorExTest, NonFiniteInputsStayInsideTheClipperRange) {
  const float inf = std::numeric_limits<float>::infinity();
  // Casting a NaN or an infinity to an integer is undefined in C++, so NaN has to become 0 and
  // infinities the ends of the library's range before the cast.
  const IntPoint p = VectorEx::ToVector2i({std::nanf(""), inf});
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, ClipperLib::hiRange);
  EXPECT_EQ(VectorEx::ToVector2i({-inf, 0}).X, -ClipperLib::hiRange);
}

TEST(VectorExTest, ToVector3fDividesAfterConverting) {
  // The comparison is exact: -40000 / 100000 rounds to the same float as the literal -0.4f, which
  // multiplying by an inexact 0.00001 would not guarantee.
  EXPECT_EQ(VectorEx::ToVector3f({150000, -40000}), Vec3(1.5f, -0.4f, 0.0f));
}

TEST(DestructibleBlockTest, IntactSquareGetsFourSideQuads) {
  DestructibleBlock block;
  block.UpdateSubEdgeMesh({BlockSquare(1, 2, 100000)}, 0.5f);
  // Four corners with a front and a back vertex make 8 vertices; four sides of two triangles make
  // 24 indices.
  ASSERT_EQ(block.subVertices.size(), 8u);
  ASSERT_EQ(block.subTriangles.size(), 24u);
  // Front and back vertex per outline point, starting at the top-left corner.
  EXPECT_EQ(block.subVertices[0], Vec3(1, 3, 0));
  EXPECT_EQ(block.subVertices[1], Vec3(1, 3, 0.5f));
  EXPECT_EQ(block.subVertices[2], Vec3(1, 2, 0));
  EXPECT_EQ(block.subTexCoords[0], Vec2(0, 0));
  EXPECT_EQ(block.subTexCoords[1], Vec2(0, 0.1f));
  for (const Vec3& n : block.subNormals) EXPECT_EQ(n, Vec3(0, 1, 0));
  // Side i joins vertices 2i and 2i + 1 to the next pair. For side 0 that is the front pair 0 and
  // 2 with the back pair 1 and 3.
  EXPECT_EQ(Indices(block.subTriangles.begin(), block.subTriangles.begin() + 6), (Indices{0, 2, 1, 2, 3, 1}));
  // The last side closes onto the first point.
  EXPECT_EQ(Indices(block.subTriangles.end() - 6, block.subTriangles.end()), (Indices{6, 0, 7, 0, 1, 7}));
}

TEST(DestructibleBlockTest, EachOutlineClosesOntoItsOwnFirstPoint) {
  DestructibleBlock block;
  const ClipperLib::Path triangle{{0, 0}, {100, 0}, {0, 100}};
  block.UpdateSubEdgeMesh({triangle, triangle}, 1.0f);
  // Two triangles have six sides in total, at six indices a side.
  ASSERT_EQ(block.subTriangles.size(), 36u);
  // Second outline starts at vertex 6; its last side closes onto 6/7, not onto vertex 0 or 12.
  EXPECT_EQ(Indices(block.subTriangles.end() - 6, block.subTriangles.end()), (Indices{10, 6, 11, 6, 7, 11}));
}

TEST(DestructibleBlockTest, EmptyMaterialGivesEmptyArraysAndANewRevision) {
  DestructibleBlock block;
  block.UpdateSubEdgeMesh({BlockSquare(0, 0, 100000)}, 1.0f);
  // The revision is how users of the block notice a change, so emptying it must count as one too.
  const auto before = block.Revision();
  block.UpdateSubEdgeMesh({}, 1.0f);
  EXPECT_TRUE(block.polygons.empty());
  EXPECT_TRUE(block.subVertices.empty());
  EXPECT_TRUE(block.subTexCoords.empty());
  EXPECT_TRUE(block.subNormals.empty());
  EXPECT_TRUE(block.subTriangles.empty());
  EXPECT_NE(block.Revision(), before);
}

std::vector<Vec3> Decagon(bool clockwise) {
  std::vector<Vec3> points;
  for (int i = 0; i < 10; ++i) {
    // Starting at the bottom, a step of -36 degrees runs clockwise with y up and +36 runs
    // counter-clockwise.
    const float angle = glm::radians((clockwise ? -36.0f : 36.0f) * static_cast<float>(i) - 90.0f);
    points.emplace_back(std::cos(angle), std::sin(angle), 0.0f);
  }
  return points;
}

TEST(TriangulateTest, SmallInputs) {
  EXPECT_EQ(Triangulate::Execute({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), (Indices{0, 1, 2}));
  // Three points are one triangle whatever their orientation.
  EXPECT_EQ(Triangulate::Execute({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), (Indices{0, 1, 2}));
  // Fewer than three points give an empty list rather than an error.
  EXPECT_TRUE(Triangulate::Execute({{0, 0, 0}, {1, 0, 0}}).empty());
  EXPECT_TRUE(Triangulate::Execute({}).empty());
}

TEST(TriangulateTest, ClockwiseDecagonIsAFanFromVertexZero) {
  const Indices result = Triangulate::Execute(Decagon(true));
  // Ten corners make 10 - 2 = 8 triangles. Cutting the corner after vertex 0 again and again
  // leaves vertex 0 in each of them: (0, 1, 2), then (0, 2, 3), up to (0, 8, 9).
  ASSERT_EQ(result.size(), 24u);
  for (std::uint32_t t = 0; t < 8; ++t) {
    EXPECT_EQ(result[3 * t], 0u);
    EXPECT_EQ(result[3 * t + 1], t + 1);
    EXPECT_EQ(result[3 * t + 2], t + 2);
  }
}

// Each corner of this outline turns the wrong way for an ear, so nothing is cut and the caller
// gets an empty list.
TEST(TriangulateTest, CounterClockwiseDecagonIsRefused) { EXPECT_TRUE(Triangulate::Execute(Decagon(false)).empty()); }

TEST(TriangulateTest, CollinearCornerIsCutAsAFlatEar) {
  // Clockwise square with an extra point in the middle of its left side.
  const std::vector<Vec3> outline{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
  const Indices result = Triangulate::Execute(outline);
  ASSERT_EQ(result.size(), 9u);
  // The first ear has the points (0, 0), (0, 1) and (0, 2), so its area is zero; it still takes
  // its place among the 5 - 2 = 3 triangles.
  EXPECT_EQ(Indices(result.begin(), result.begin() + 3), (Indices{0, 1, 2}));
}

TEST(TriangulateTest, ConcaveClockwiseOutlineSkipsTheReflexCorner) {
  // An L shape, clockwise; the reflex corner at index 3 must never be the tip of an ear.
  const std::vector<Vec3> outline{{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}};
  const Indices result = Triangulate::Execute(outline);
  ASSERT_EQ(result.size(), 12u);
  float area = 0;
  for (std::size_t i = 0; i < result.size(); i += 3) {
    const Vec2 a(outline[result[i]]), b(outline[result[i + 1]]), c(outline[result[i + 2]]);
    // A clockwise triangle has a negative cross product, so the sign is turned to count it as
    // positive. The 2 x 2 square less its 1 x 1 notch leaves 3.
    area += -((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  EXPECT_FLOAT_EQ(area, 3.0f);
}

TEST(TriangulateTest, ContainmentIsStrict) {
  const Vec2 A(0, 0), B(0, 2), C(2, 0);
  EXPECT_TRUE(Triangulate::TriangleContainsPoint(A, B, C, {0.5f, 0.5f}));
  // Swapping two corners reverses the winding, which must not change the answer.
  EXPECT_TRUE(Triangulate::TriangleContainsPoint(A, C, B, {0.5f, 0.5f}));
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(A, B, C, {0, 1}));   // on an edge
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(A, B, C, {1, 1}));   // on the hypotenuse
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(A, B, C, {2, 0}));   // a corner
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(A, B, C, {3, 3}));   // outside
  // Comparisons with NaN are false, and the result must come out as not contained.
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(A, B, C, {std::nanf(""), 0.5f}));
}

}  // namespace
