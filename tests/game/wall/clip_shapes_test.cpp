/*
 * Tests the shapes a touch cuts out of the wall: a circle for a single point and a capsule for a
 * stroke between two. Build fills both the integer outline used for clipping and the mesh, and the
 * tests check their point order, angles and triangle counts. The quick block test is compared with
 * the exact polygon intersection. The rest covers the recording of dig points and segment counts
 * too small for a polygon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/engine/engine.h"
#include "game/level/level_manager.h"
#include "game/wall/block_clipping.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/vector_ex.h"
#include "game/wall/dig_budget.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

class ClipShapesTest : public ::testing::Test {
 protected:
  RuntimeCircleClipper* MakeClipper() {
    return engine.GetScene().CreateObject("Clipper")->AddComponent<RuntimeCircleClipper>();
  }
  // Direction from a centre to a mesh vertex in degrees, from -180 to 180, so a clockwise walk
  // from -90 passes -126 and comes out at 90 above the centre.
  static float AngleOf(const RuntimeCircleClipper& clipper, std::size_t i, Vec2 centre) {
    const Vec2 d = Vec2(clipper.mesh->vertices[i]) - centre;
    return glm::degrees(std::atan2(d.y, d.x));
  }

  engine::Engine engine;
};

TEST_F(ClipShapesTest, CircleIsAClockwiseDecagonStartingBelowTheCentre) {
  RuntimeCircleClipper* clipper = MakeClipper();
  clipper->Build(Vec2(2, 3));
  ASSERT_EQ(clipper->vertices.size(), 10u);
  EXPECT_EQ(clipper->vertices[0], VectorEx::ToVector2i(Vec2(2, 3) + Vec2(0, -0.6f)));
  EXPECT_FALSE(ClipperLib::Orientation(clipper->vertices));  // clockwise with y up
  // Ten segments are 36 degrees apart, and clockwise from -90 that gives -126.
  EXPECT_NEAR(AngleOf(*clipper, 1, {2, 3}), -126.0f, 1e-3f);
  EXPECT_NEAR(glm::length(clipper->mesh->normals[3]), 1.0f, 1e-5f);
  // A polygon of n corners takes n - 2 triangles: 8 * 3 = 24 indices.
  EXPECT_EQ(clipper->mesh->triangles.size(), 24u);
  EXPECT_TRUE(clipper->mesh->uv.empty());
}

TEST_F(ClipShapesTest, CapsuleToTheRightRunsAroundTheBackOfBeginThenTheFrontOfEnd) {
  RuntimeCircleClipper* clipper = MakeClipper();
  const Vec2 begin(0, 0), end(1, 0);
  clipper->Build(begin, end);
  EXPECT_NEAR(clipper->touchLine.angle, 0.0f, 1e-5f);
  // Six points for each half, as both ends of a half circle of five segments count: 0 to 5 lie
  // around begin, 6 to 11 around end.
  ASSERT_EQ(clipper->vertices.size(), 12u);
  EXPECT_NEAR(AngleOf(*clipper, 0, begin), -90.0f, 1e-3f);  // straight below begin
  EXPECT_NEAR(AngleOf(*clipper, 1, begin), -126.0f, 1e-3f);
  EXPECT_NEAR(AngleOf(*clipper, 5, begin), 90.0f, 1e-3f);   // straight above begin
  EXPECT_NEAR(AngleOf(*clipper, 6, end), 90.0f, 1e-3f);     // straight above end
  EXPECT_NEAR(AngleOf(*clipper, 7, end), 54.0f, 1e-3f);
  EXPECT_NEAR(AngleOf(*clipper, 11, end), -90.0f, 1e-3f);
  EXPECT_FALSE(ClipperLib::Orientation(clipper->vertices));
  EXPECT_EQ(clipper->mesh->triangles.size(), 30u);  // fully triangulated
}

TEST_F(ClipShapesTest, BoundsAndBlockTestFollowThePhase) {
  RuntimeCircleClipper* clipper = MakeClipper();
  clipper->diameter = 1.0f;
  clipper->currentTouchPoint = {1, 1};
  // Far from the current point, so the bounds show whether the phase takes this point into
  // account.
  clipper->previousTouchPoint = {3, 0};
  clipper->touchPhase = TouchPhase::Began;
  EXPECT_EQ(clipper->GetBounds().lowerPoint, Vec2(0.5f, 0.5f));
  EXPECT_EQ(clipper->GetBounds().upperPoint, Vec2(1.5f, 1.5f));
  // The circle's bounding square against the block's square.
  EXPECT_TRUE(clipper->CheckBlockOverlapping({1.75f, 1.75f}, 1.0f));
  // This block begins at x = 1.5, exactly where the circle's square ends. Sharing only an edge is
  // not an overlap.
  EXPECT_FALSE(clipper->CheckBlockOverlapping({2.0f, 1.0f}, 1.0f));

  clipper->touchPhase = TouchPhase::Moved;
  // Both points count while moving: x runs from 1 - 0.5 to 3 + 0.5, y from 0 - 0.5 to 1 + 0.5.
  EXPECT_EQ(clipper->GetBounds().lowerPoint, Vec2(0.5f, -0.5f));
  EXPECT_EQ(clipper->GetBounds().upperPoint, Vec2(3.5f, 1.5f));

  for (TouchPhase phase : {TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled}) {
    clipper->touchPhase = phase;
    EXPECT_EQ(clipper->GetBounds().lowerPoint, Vec2(0));
    EXPECT_EQ(clipper->GetBounds().upperPoint, Vec2(0));
    // The block is large enough to cover the origin and both touch points, so only the phase can
    // be the reason for the refusal.
    EXPECT_FALSE(clipper->CheckBlockOverlapping({1, 1}, 100.0f));
  }
}

// The capsule's block test may be generous but must never reject a block the capsule cuts.
TEST_F(ClipShapesTest, CapsuleBlockTestNeverRejectsATouchedBlock) {
  RuntimeCircleClipper* clipper = MakeClipper();
  clipper->touchPhase = TouchPhase::Moved;
  // A fixed seed repeats the same strokes on every run, so a reported stroke and block can be
  // found again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(0.0f, 4.0f);
  const float size = 0.4f;
  // The block size in the clipping library's integer units, 0.4 * 100000. It must change together
  // with size, or the two tests would look at different blocks.
  const long long sizeScaled = 40000;
  int touched = 0;
  for (int stroke = 0; stroke < 200; ++stroke) {
    clipper->Build(Vec2(coord(rng), coord(rng)), Vec2(coord(rng), coord(rng)));
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) {
        ClipperLib::Clipper c;
        ClipperLib::Paths overlap;
        c.AddPath(BlockSquare(x, y, sizeScaled), ClipperLib::ptSubject, true);
        c.AddPath(clipper->vertices, ClipperLib::ptClip, true);
        // The exact answer to compare with. The non-zero rule fills the capsule although its
        // outline runs clockwise.
        c.Execute(ClipperLib::ctIntersection, overlap, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        if (overlap.empty()) continue;
        ++touched;
        const Vec2 centre((static_cast<float>(x) + 0.5f) * size, (static_cast<float>(y) + 0.5f) * size);
        ASSERT_TRUE(clipper->CheckBlockOverlapping(centre, size)) << "stroke " << stroke << " block " << x << "," << y;
      }
  }
  // Guards against an empty pass: blocks the strokes miss are skipped, so enough of the 20000
  // pairs must really have been compared.
  EXPECT_GT(touched, 1000);
}

TEST_F(ClipShapesTest, DigPointIsRecordedOnlyAwayFromEarlierOnes) {
  RuntimeCircleClipper* clipper = MakeClipper();
  // The list belongs to a shared instance and may hold points from earlier tests.
  auto& points = DigBudget::Instance()->BlockTouchPoints;
  points.clear();
  clipper->AddPointToLevelManager({0, 0});
  clipper->AddPointToLevelManager({0.3f, 0.3f});  // within a quarter diameter in x and in y
  EXPECT_EQ(points.size(), 1u);
  // The distance is judged per axis: 0.31 in x alone is enough, while (0.3, 0.3) was dropped
  // although it lies further away, at about 0.42.
  clipper->AddPointToLevelManager({0.31f, 0});
  clipper->AddPointToLevelManager({0, -0.31f});
  EXPECT_EQ(points, (std::vector<Vec2>{{0, 0}, {0.31f, 0}, {0, -0.31f}}));
}

TEST_F(ClipShapesTest, TooFewSegmentsStillMakeAShape) {
  RuntimeCircleClipper* clipper = MakeClipper();
  // Zero, negative and just too small counts all end up as three segments. A capsule has two
  // points more than its segment count, hence 5 here and 12 for ten segments.
  for (int count : {0, -4, 2}) {
    clipper->segmentCount = count;
    clipper->Build(Vec2(0, 0));
    EXPECT_EQ(clipper->vertices.size(), 3u);
    clipper->Build(Vec2(0, 0), Vec2(1, 1));
    EXPECT_EQ(clipper->vertices.size(), 5u);
  }
}

}  // namespace
