/*
 * Checks the destructible wall from single-block clipping up to whole scenes. A clip goes to the
 * registry, which hands it to the newest active wall; the wall picks the blocks under its bounds,
 * clips their polygons and merges the side walls of the changed blocks into one edge mesh. Block
 * shortcuts are compared with the polygon library itself, and the edge mesh with a full merge.
 * Revisions show whether anything was rebuilt, and the test clip's overlap counter shows how many
 * blocks were considered. Other tests cover the entry swing, cloning, pooling and the registry of
 * each scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"
#include "engine/render/mesh_filter.h"
#include "engine/physics/mesh_collider.h"
#include "game/wall/block_clipping.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/destructible_trunk_face_renderer.h"
#include "game/wall/wall_builder.h"
#include "polygon_clip.h"

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using engine::Vec2;

// Areas are signed: outer outlines count as positive and holes as negative, so the sum is the
// material left. Coordinates are scaled by 100000, so a full unit block has area 1e10.
double TotalArea(const ClipperLib::Paths& paths) {
  double area = 0;
  for (const auto& p : paths) area += ClipperLib::Area(p);
  return area;
}

// The angle starts at the bottom and falls, which makes the outline clockwise, like the rectangle
// of the test clip.
std::vector<Vec2> Circle(Vec2 centre, float r, int n = 32) {
  std::vector<Vec2> points;
  for (int i = 0; i < n; ++i) {
    const float a = glm::radians(-360.0f / static_cast<float>(n) * static_cast<float>(i) - 90.0f);
    points.push_back(centre + r * Vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

class WallClipTest : public ::testing::Test {
 protected:
  // A wall of `resolution` x `resolution` unit blocks with its lower-left corner at `position`.
  DestructibleTrunk* MakeWall(engine::Vec3 position = engine::Vec3(0), int resolution = 10) {
    DestructibleTrunk* wall = nullptr;
    // Loading again adds to the scene, so a test can call this twice and keep both walls, the
    // later one being the newest in the registry.
    engine.GetScene().Load([&](engine::Scene& s) {
      auto* object = s.CreateObject("Wall");
      object->GetTransform().SetPosition(position);
      wall = &AddDestructibleWall(*object, {.resolutionX = resolution, .resolutionY = resolution, .depth = 0.5f});
    });
    return wall;
  }
  static void Clip(const PolygonClip& clip, ClipType type) { DestructibleTerrainManager::Instance().Clip(clip, type); }

  engine::Engine engine;
};

TEST(BlockMaterialTest, SubByAnOutlineThatHoldsTheSquareLeavesWhatClipperLeaves) {
  // Block (1, 1) of side 40000; outlines round (60000, 60000) of either winding, convex or not.
  const Path square = BlockSquare(1, 1, 40000);
  // The sign of turns sets the winding, and 2 turns over 5 points join every second corner into a
  // star. Coordinates are cut to whole units, as the polygon library needs integers.
  const auto ring = [](double radius, int n, double turns, double phase = 0.3) {
    Path p;
    for (int i = 0; i < n; ++i) {
      const double a = phase + turns * 6.283185307 * i / n;
      p.push_back({static_cast<long long>(60000 + radius * std::cos(a)), static_cast<long long>(60000 + radius * std::sin(a))});
    }
    return p;
  };
  struct Case {
    const char* what;
    Path outline;
    bool empty;
  };
  // The square's corners lie about 28284 from the centre. The 12-gon of radius 40000 comes no
  // closer than 38637 and the triangle no closer than 30000, so both hold the square. The 12-gon
  // of radius 28500 comes in to about 27529 along the diagonals, which leaves the corners
  // standing.
  const Case cases[] = {
      {"convex, counter-clockwise, holding the square", ring(40000, 12, 1), true},
      {"convex, clockwise, holding the square", ring(40000, 12, -1), true},
      {"a triangle holding the square", ring(60000, 3, 1), true},
      {"convex, a corner outside", ring(28500, 12, 1, 0.0), false},
      {"a star winding twice round the square", ring(45000, 5, 2), false},
      {"a notch reaching into the square", {{10000, 10000}, {110000, 10000}, {110000, 110000}, {60000, 60000}, {10000, 110000}}, false},
  };
  for (const Case& c : cases) {
    ClipperLib::Paths expected;
    ClipperLib::Clipper clipper;
    clipper.AddPath(square, ClipperLib::ptSubject, true);
    clipper.AddPath(c.outline, ClipperLib::ptClip, true);
    // With the non-zero rule an outline covers the same area whichever way it winds, and the
    // middle of the star counts as covered.
    clipper.Execute(ClipperLib::ctDifference, expected, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    const ClipperLib::Paths material = BlockClipper(c.outline, ClipType::Sub).Clip({square}, square);
    // Whole paths are compared, not areas, so a shortcut must also keep the library's point order
    // and starting corner.
    EXPECT_EQ(material, expected) << c.what;
    EXPECT_EQ(material.empty(), c.empty) << c.what;
  }
}

TEST(BlockMaterialTest, SubByAnOutlineWhoseBoxMissesALoneSquareGivesWhatClipperGives) {
  // Random outlines (convex or not, either winding) beside block (2, 3) of side 40000, some of
  // their corners on the square's rows and columns; the square as built and as Clipper returns it.
  const Path square = BlockSquare(2, 3, 40000);
  const auto clipperSub = [](const ClipperLib::Paths& material, const Path& outline) {
    ClipperLib::Paths result;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(material, ClipperLib::ptSubject, true);
    clipper.AddPath(outline, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
  };
  // Subtracting an empty outline runs the square through the library unchanged in shape but with
  // its points in another order. Blocks hold both forms, fresh or already clipped, so both are
  // tried below.
  const ClipperLib::Paths returned = clipperSub({square}, {});
  ASSERT_EQ(returned.size(), 1u);
  ASSERT_NE(returned.front(), square);
  // A fixed seed repeats the same outlines on each run, so a failing number can be found again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  int missing = 0;
  while (missing < 2000) {
    const int n = 3 + static_cast<int>(unit(rng) * 20);
    const double radius = 5000 + unit(rng) * 80000, cx = unit(rng) * 400000 - 100000, cy = unit(rng) * 400000 - 60000;
    // One outline in five gets up to 3 radians of noise on its angles, which makes it cross
    // itself; the others stay convex until a corner is moved below.
    const double turn = unit(rng) < 0.5 ? 1 : -1, jitter = unit(rng) < 0.2 ? 3 : 0;
    Path outline;
    for (int i = 0; i < n; ++i) {
      const double a = turn * 6.283185307 * i / n + jitter * unit(rng);
      IntPoint p{static_cast<long long>(cx + radius * std::cos(a)), static_cast<long long>(cy + radius * std::sin(a))};
      // Points 0 and 1 of the square hold its top and bottom rows, points 1 and 2 its left and
      // right columns. Moving corners onto them tries outlines that line up with the square
      // without reaching it.
      if (unit(rng) < 0.2) p.Y = square[unit(rng) < 0.5 ? 0 : 1].Y;
      if (unit(rng) < 0.1) p.X = square[unit(rng) < 0.5 ? 1 : 2].X;
      outline.push_back(p);
    }
    BlockClipper clipper(outline, ClipType::Sub);
    // Outlines whose box meets the square are thrown away, and the loop goes on until 2000 have
    // missed it.
    if (!clipper.Misses({square})) continue;
    ++missing;
    for (const ClipperLib::Paths& material : {ClipperLib::Paths{square}, returned})
      ASSERT_EQ(clipper.Clip(material, square), clipperSub(material, outline)) << "outline " << missing;
  }
}

TEST_F(WallClipTest, FreshWallHasFullSquaresAndFourSidesPerBlock) {
  DestructibleTrunk* wall = MakeWall();
  ASSERT_EQ(wall->blocks.size(), 100u);
  EXPECT_EQ(wall->blockSizeScaled, 100000);
  EXPECT_EQ(wall->width, 10.0f);
  EXPECT_EQ(wall->BlockAt(3, 7).polygons,
            (ClipperLib::Paths{{{300000, 800000}, {300000, 700000}, {400000, 700000}, {400000, 800000}}}));
  // A hundred blocks with four sides have 8 vertices and 24 indices each. Sides between neighbours
  // are kept, so the count does not depend on where a block sits.
  EXPECT_EQ(wall->edgeMesh->vertices.size(), 800u);
  EXPECT_EQ(wall->edgeMesh->triangles.size(), 2400u);
  EXPECT_EQ(wall->edgeMesh->parts.size(), 100u);
  EXPECT_EQ(wall->faceMesh->triangles, (std::vector<std::uint32_t>{0, 1, 3, 3, 1, 2}));
  EXPECT_EQ(wall->faceMesh->vertices[2], engine::Vec3(10, 10, 0));

  auto* face = wall->GetTransform().Find("FaceVisual");
  auto* edge = wall->GetTransform().Find("EdgeVisual");
  ASSERT_TRUE(face && edge);
  EXPECT_EQ(face->GetSceneObject().GetLayer(), engine::Layers::NameToLayer("OnlyShadow"));
  EXPECT_EQ(edge->GetSceneObject().GetTag(), "Obstacle");
}

TEST_F(WallClipTest, EntrySwingStandsTheWallUpIn075SecondsEasingOut) {
  DestructibleTrunk* wall = MakeWall();
  // The height of the up axis toward z gives the lean: 90 degrees lying back, 0 upright. The clamp
  // is needed because rounding can push the value just past 1, where asin returns NaN.
  const auto tilt = [&] { return glm::degrees(std::asin(std::clamp(wall->GetTransform().Up().z, -1.0f, 1.0f))); };
  EXPECT_NEAR(tilt(), 90.0f, 1e-3f);  // lying back, face up
  // Half the time (frames of 1/60 s): an out-quad ease has done three quarters of the swing, a
  // linear one only half.
  engine.RunFrames(22);
  // 22 frames are 0.367 s, or 0.489 of the swing. The ease leaves (1 - 0.489)^2 * 90, about 23.5
  // degrees, while a linear swing would leave about 46.
  EXPECT_NEAR(tilt(), 22.5f, 3.0f);
  // Just before 0.75 s the wall still leans; just after, it stands upright.
  engine.RunFrames(20);
  // 42 frames are 0.7 s, and about 0.4 degrees are left; the five frames after it carry the swing
  // past its end.
  EXPECT_GT(tilt(), 0.1f);
  engine.RunFrames(5);
  EXPECT_NEAR(tilt(), 0.0f, 1e-3f);
  EXPECT_NEAR(wall->GetTransform().Up().y, 1.0f, 1e-5f);
}

TEST_F(WallClipTest, ColumnsAndRowsOfANonSquareWall) {
  DestructibleTrunk* wall = nullptr;
  engine.GetScene().Load([&](engine::Scene& s) {
    wall = &AddDestructibleWall(*s.CreateObject("Wide wall"), {.resolutionX = 3, .resolutionY = 2});
  });
  ASSERT_EQ(wall->blocks.size(), 6u);
  EXPECT_EQ(wall->width, 3.0f);
  EXPECT_EQ(wall->height, 2.0f);
  EXPECT_EQ(wall->faceMesh->vertices[2], engine::Vec3(3, 2, 0));
  // Block (x, y) sits at index x + 3y: the bottom row first.
  EXPECT_EQ(wall->blocks[2].polygons, (ClipperLib::Paths{BlockSquare(2, 0, 100000)}));
  // Index 3 is the first block of the second row because a row holds three blocks. Mixing up
  // columns and rows would go unnoticed on a square wall.
  EXPECT_EQ(wall->blocks[3].polygons, (ClipperLib::Paths{BlockSquare(0, 1, 100000)}));
  // A clip over the right column, reaching far above the wall: only column 2, both rows.
  Clip(PolygonClip::Rect({2, -0.5f}, {3.5f, 9}), ClipType::Sub);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      EXPECT_DOUBLE_EQ(TotalArea(wall->BlockAt(x, y).polygons), x < 2 ? 1e10 : 0);
    }
  // Rows beyond the top are out of the grid although columns would not be.
  const PolygonClip above = PolygonClip::Rect({0.5f, 2.1f}, {1.5f, 2.9f});
  Clip(above, ClipType::Sub);
  // The test clip counts each block that asks it about overlap, so zero means the grid limits
  // alone turned the clip away.
  EXPECT_EQ(above.overlapQueries, 0);
}

TEST_F(WallClipTest, BoundsOutsideTheGridChangeNothing) {
  DestructibleTrunk* wall = MakeWall({2, 3, 0});
  const auto revision = wall->edgeMesh->Revision();
  // The mesh and the painted texture are watched separately, since a clip that changes no block
  // could still be painted on the face.
  const auto paint = wall->renderer->GetRenderTexture()->Revision();
  // Wall spans x 2..12, y 3..13.
  for (const auto& [lo, hi] : {std::pair{Vec2(-5, 5), Vec2(0.5f, 6)}, std::pair{Vec2(12.5f, 5), Vec2(14, 6)},
                               std::pair{Vec2(5, -2), Vec2(6, 1.5f)}, std::pair{Vec2(5, 13.5f), Vec2(6, 15)}}) {
    const PolygonClip clip = PolygonClip::Rect(lo, hi);
    Clip(clip, ClipType::Sub);
    // The boxes end 1.5 blocks before the first column or row, or start half a block past the last
    // one, so no block is asked.
    EXPECT_EQ(clip.overlapQueries, 0);
  }
  EXPECT_EQ(wall->edgeMesh->Revision(), revision);
  EXPECT_EQ(wall->renderer->GetRenderTexture()->Revision(), paint);
}

TEST_F(WallClipTest, BoundsLessThanOneBlockOutsideStillReachColumnAndRowZero) {
  DestructibleTrunk* wall = MakeWall();
  // Entirely outside the wall but within one block of its corner: considered, yet cuts nothing.
  const PolygonClip outside = PolygonClip::Rect({-0.9f, -0.9f}, {-0.1f, -0.1f});
  Clip(outside, ClipType::Sub);
  // The box maps to column 0 and row 0 although it lies at negative coordinates, so one block is
  // asked. That is harmless, as the polygon library then finds nothing to cut.
  EXPECT_EQ(outside.overlapQueries, 1);
  EXPECT_DOUBLE_EQ(TotalArea(wall->BlockAt(0, 0).polygons), 1e10);
  // Overlapping the corner: cuts exactly the overlap.
  Clip(PolygonClip::Rect({-0.5f, -0.5f}, {0.5f, 0.5f}), ClipType::Sub);
  // A quarter of the block, 0.5 x 0.5, is gone.
  EXPECT_DOUBLE_EQ(TotalArea(wall->BlockAt(0, 0).polygons), 0.75e10);
}

TEST_F(WallClipTest, CircleInsideABlockLeavesOuterAndHoleWithARingOfSideWalls) {
  DestructibleTrunk* wall = MakeWall();
  const auto circle = Circle({4.5f, 4.5f}, 0.3f);
  Clip(PolygonClip(circle), ClipType::Sub);
  const auto& polygons = wall->BlockAt(4, 4).polygons;
  ASSERT_EQ(polygons.size(), 2u);
  // The order in which the library returns the outline and the hole is not relied on; orientation
  // tells them apart.
  const int outer = ClipperLib::Orientation(polygons[0]) ? 0 : 1;
  EXPECT_TRUE(ClipperLib::Orientation(polygons[outer]));
  EXPECT_FALSE(ClipperLib::Orientation(polygons[1 - outer]));  // the hole runs clockwise
  EXPECT_EQ(polygons[1 - outer].size(), circle.size());
  // Neighbours were only asked, not changed.
  EXPECT_EQ(wall->BlockAt(5, 4).polygons.size(), 1u);
  // The hole adds a side wall for each of its 32 points: 64 vertices and 192 indices.
  EXPECT_EQ(wall->edgeMesh->vertices.size(), 800u + 2 * circle.size());
  EXPECT_EQ(wall->edgeMesh->triangles.size(), 2400u + 6 * circle.size());
}

TEST_F(WallClipTest, AnInstantiatedLiveWallKeepsOnePairOfVisualsDrawingItsOwnMeshes) {
  DestructibleTrunk* wall = MakeWall();
  Clip(PolygonClip(Circle({4.5f, 4.5f}, 0.3f)), ClipType::Sub);
  // The source already has its built children when it is copied, so the copy must not end up with
  // the copied pair and a second one of its own.
  engine::SceneObject* clone = engine.GetScene().Instantiate(wall->GetSceneObject());
  auto* copy = clone->GetComponent<DestructibleTrunk>();
  std::vector<std::string> children;
  for (engine::Transform* child : clone->GetTransform().Children()) {
    children.push_back(child->GetSceneObject().GetName());
    const auto* filter = child->GetSceneObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // Shared meshes would make a dig in one wall show up in the other.
    EXPECT_NE(filter->mesh, child->GetSceneObject().GetName() == "EdgeVisual" ? wall->edgeMesh : wall->faceMesh)
        << "the clone draws meshes of its own";
  }
  EXPECT_EQ(children, (std::vector<std::string>{"FaceVisual", "EdgeVisual"}));
  EXPECT_EQ(copy->edgeMesh->vertices.size(), wall->edgeMesh->vertices.size()) << "the copy is dug as its source was";
  // The collider must be the one under the clone, not a pointer left on the source's child.
  EXPECT_EQ(copy->_meshCollider->GetSceneObject().GetTransform().GetParent(), &clone->GetTransform());
}

TEST_F(WallClipTest, BlockCutAwayIsEmptyAndAddRestoresOnlyItsSquare) {
  DestructibleTrunk* wall = MakeWall();
  Clip(PolygonClip::Rect({1.9f, 1.9f}, {3.1f, 3.1f}), ClipType::Sub);
  DestructibleBlock& block = wall->BlockAt(2, 2);
  EXPECT_TRUE(block.polygons.empty());
  EXPECT_TRUE(block.subVertices.empty());
  const std::size_t part = 2 + 10 * 2;
  // An empty block keeps its entry with no indices, so a part's place, x + 10 * y, still names its
  // block.
  EXPECT_EQ(wall->edgeMesh->parts[part].indexCount, 0u);
  // A later dig leaves it empty.
  Clip(PolygonClip(Circle({2.5f, 2.5f}, 0.2f)), ClipType::Sub);
  EXPECT_TRUE(block.polygons.empty());

  // Filling part of it gives back exactly the shape inside the square.
  Clip(PolygonClip::Rect({2.5f, 2.5f}, {3.5f, 3.5f}), ClipType::Add);
  // The fill reaches past the block, but only the 0.5 x 0.5 inside its square comes back.
  EXPECT_DOUBLE_EQ(TotalArea(block.polygons), 0.25e10);
  // A fill bigger than the wall restores every block to its square, and no more.
  Clip(PolygonClip::Rect({-3, -3}, {13, 13}), ClipType::Add);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      const auto& polygons = wall->BlockAt(x, y).polygons;
      // One polygon per block shows that leftover pieces and fills are joined, not stacked on each
      // other.
      ASSERT_EQ(polygons.size(), 1u);
      EXPECT_DOUBLE_EQ(ClipperLib::Area(polygons[0]), 1e10);
    }
}

TEST_F(WallClipTest, DigsThatMissABlocksMaterialLeaveItWhileFillsBesideItAndDigsIntoItStillCount) {
  DestructibleTrunk* wall = MakeWall();
  // Block (2, 2) keeps only its lower-left quarter.
  Clip(PolygonClip::Rect({2.5f, 1.9f}, {3.1f, 3.1f}), ClipType::Sub);
  Clip(PolygonClip::Rect({1.9f, 2.5f}, {3.1f, 3.1f}), ClipType::Sub);
  DestructibleBlock& block = wall->BlockAt(2, 2);
  // What is left after taking the right half and then the top half: x and y from 2 to 2.5.
  const ClipperLib::Paths quarter = block.polygons;
  const auto revision = block.Revision();
  ASSERT_NEAR(TotalArea(quarter), 0.25e10, 1e6);
  // The circle spans 2.65 to 2.95 on both axes, inside the block's square but clear of the quarter
  // that is left.
  for (int dig = 0; dig < 3; ++dig) Clip(PolygonClip(Circle({2.8f, 2.8f}, 0.15f)), ClipType::Sub);
  EXPECT_EQ(block.polygons, quarter);
  // An unchanged revision shows that the block was not rebuilt, which equal polygons alone would
  // not prove.
  EXPECT_EQ(block.Revision(), revision);

  Clip(PolygonClip::Rect({2.7f, 2.7f}, {2.9f, 2.9f}), ClipType::Add);
  // A fill beside the material must not be skipped like the digs were: 0.2 x 0.2 adds 0.04 to the
  // 0.25.
  EXPECT_NEAR(TotalArea(block.polygons), 0.29e10, 1e6);
  Clip(PolygonClip::Rect({2.7f, 2.7f}, {2.9f, 2.9f}), ClipType::Sub);
  Clip(PolygonClip(Circle({2.25f, 2.25f}, 0.1f)), ClipType::Sub);
  // The small square is removed again, then the circle of radius 0.1 takes about 0.03 out of the
  // quarter, well over the margin of 0.001.
  EXPECT_LT(TotalArea(block.polygons), 0.25e10 - 1e7);
}

TEST_F(WallClipTest, AddOverAnIntactBlockKeepsExactlyTheSquare) {
  DestructibleTrunk* wall = MakeWall();
  Clip(PolygonClip(Circle({6, 6}, 0.8f)), ClipType::Add);
  const Path square = BlockSquare(5, 5, 100000);
  const auto& polygons = wall->BlockAt(5, 5).polygons;
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_DOUBLE_EQ(ClipperLib::Area(polygons[0]), 1e10);
  // The circle crosses two sides of this block; no point may stay behind there, since each extra
  // point would split a side wall.
  for (const IntPoint& p : polygons[0]) EXPECT_NE(std::find(square.begin(), square.end(), p), square.end());
}

TEST_F(WallClipTest, SeamClipCutsBothBlocksAndKeepsBackToBackSideWalls) {
  DestructibleTrunk* wall = MakeWall({1, 0, 0});
  // Straddles the seam x = 4 (world 5) between blocks 3 and 4 of row 2, cutting only their bottoms.
  Clip(PolygonClip::Rect({4.5f, 1.8f}, {5.5f, 2.5f}), ClipType::Sub);
  const auto& left = wall->BlockAt(3, 2).polygons;
  const auto& right = wall->BlockAt(4, 2).polygons;
  EXPECT_DOUBLE_EQ(TotalArea(left), 0.75e10);
  EXPECT_DOUBLE_EQ(TotalArea(right), 0.75e10);
  const auto onSeam = [](const ClipperLib::Paths& polygons) {
    int count = 0;
    for (const auto& p : polygons)
      for (const IntPoint& q : p) count += q.X == 400000;
    return count;
  };
  // Each block keeps the upper half of its seam side, from (4, 2.5) to (4, 3), so the seam has two
  // side walls facing opposite ways.
  EXPECT_EQ(onSeam(left), 2);
  EXPECT_EQ(onSeam(right), 2);
}

TEST_F(WallClipTest, TheNewestActiveWallTakesTheClipsAndADestroyedWallIsNeverCalled) {
  DestructibleTrunk* first = MakeWall();
  DestructibleTrunk* second = MakeWall({20, 0, 0});
  auto& registry = DestructibleTerrainManager::Instance();
  ASSERT_EQ(registry.Current(), second);
  // The rectangle covers both walls, so the one that stays whole was spared by the registry and
  // not by its position.
  Clip(PolygonClip::Rect({-1, -1}, {30, 11}), ClipType::Sub);
  EXPECT_EQ(first->BlockAt(0, 0).polygons.size(), 1u);
  EXPECT_TRUE(second->BlockAt(0, 0).polygons.empty());

  engine.GetScene().Destroy(&second->GetSceneObject());
  engine.Step();
  EXPECT_EQ(registry.Current(), first);
  engine.GetScene().Destroy(&first->GetSceneObject());
  // The registry is checked after a step, once the destroyed wall has left it.
  engine.Step();
  EXPECT_TRUE(registry.subjectList.empty());
  Clip(PolygonClip::Rect({-1, -1}, {30, 11}), ClipType::Sub);  // would touch freed memory under ASan
}

// The current wall is typed for its users: another kind of subject on top is no wall to them.
TEST_F(WallClipTest, TheCurrentWallIsTheNewestSubjectWhenItIsAWall) {
  struct Other : IDestructible {
    void ExecuteClip(const IClip&, ClipType) override {}
  } other;
  DestructibleTrunk* wall = MakeWall();
  auto& registry = DestructibleTerrainManager::Instance();
  EXPECT_EQ(registry.CurrentWall(), wall);
  registry.AddSubject(&other);
  EXPECT_EQ(registry.Current(), &other);
  EXPECT_EQ(registry.CurrentWall(), nullptr);
  // The other subject is a local and the registry holds plain pointers, so it must be taken out
  // before it goes out of scope.
  registry.RemoveSubject(&other);
  EXPECT_EQ(registry.CurrentWall(), wall);
}

TEST(WallRegistryTest, EachSceneHasItsOwn) {
  {
    engine::Engine first;
    // This engine is destroyed at the end of its block with the wall still registered; the next
    // engine must start with an empty registry.
    first.GetScene().Load([](engine::Scene& s) { AddDestructibleWall(*s.CreateObject("Wall")); });
    ASSERT_NE(DestructibleTerrainManager::Instance().CurrentWall(), nullptr);
  }
  engine::Engine second;
  EXPECT_TRUE(DestructibleTerrainManager::Instance().subjectList.empty());
  EXPECT_EQ(&DestructibleTerrainManager::Instance(), &DestructibleTerrainManager::Of(second.GetScene()));
}

// A pool parks a wall by deactivating it and reuses it by activating it again.
TEST_F(WallClipTest, AParkedWallLeavesTheRegistryAndRejoinsWhenReused) {
  DestructibleTrunk* first = MakeWall();
  DestructibleTrunk* second = MakeWall({20, 0, 0});
  auto& registry = DestructibleTerrainManager::Instance();
  second->GetSceneObject().SetActive(false);
  EXPECT_EQ(registry.subjectList, std::vector<IDestructible*>{first});
  // The parked wall was the newest, so this clip reaches the older one, which is current again.
  Clip(PolygonClip::Rect({-1, -1}, {30, 11}), ClipType::Sub);
  EXPECT_TRUE(first->BlockAt(0, 0).polygons.empty());
  EXPECT_EQ(second->BlockAt(0, 0).polygons.size(), 1u) << "a parked wall is not dug";

  second->GetSceneObject().SetActive(true);
  EXPECT_EQ(registry.Current(), second);
  // Turning the older wall off and on moves it to the end of the list, and the size check below
  // shows that it was not entered twice.
  first->GetSceneObject().SetActive(false);
  first->GetSceneObject().SetActive(true);
  EXPECT_EQ(registry.Current(), first) << "the wall activated last takes the clips";
  EXPECT_EQ(registry.subjectList.size(), 2u);
}

TEST_F(WallClipTest, MergeOffsetsIndicesAndAllEmptyBlocksGiveAnEmptyMesh) {
  // Block 1 never gets any material, so the merge has to pass over it without upsetting the
  // offsets of block 2.
  std::vector<DestructibleBlock> blocks(3);
  blocks[0].UpdateSubEdgeMesh({BlockSquare(0, 0, 100000)}, 1.0f);
  blocks[2].UpdateSubEdgeMesh({BlockSquare(2, 0, 100000)}, 1.0f);
  engine::Mesh mesh;
  MergeBlockMeshes(blocks, mesh);
  ASSERT_EQ(mesh.vertices.size(), 16u);
  ASSERT_EQ(mesh.triangles.size(), 48u);
  // Block 0 puts 8 vertices and 24 indices in front, so the indices of block 2 shift by 8 and its
  // part starts at 24.
  for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(mesh.triangles[24 + i], blocks[2].subTriangles[i] + 8);
  ASSERT_EQ(mesh.parts.size(), 3u);
  EXPECT_EQ(mesh.parts[1].indexCount, 0u);
  EXPECT_EQ(mesh.parts[2].firstIndex, 24u);
  EXPECT_EQ(mesh.parts[2].revision, blocks[2].Revision());

  DestructibleTrunk* wall = MakeWall({0, 0, 0}, 3);
  Clip(PolygonClip::Rect({-1, -1}, {4, 4}), ClipType::Sub);
  EXPECT_TRUE(wall->edgeMesh->vertices.empty());
  EXPECT_TRUE(wall->edgeMesh->triangles.empty());
}

// The wall updates its edge mesh in place after each clip, so an error in moving ranges could
// build up. Comparing after every one of the 60 clips shows the first that goes wrong.
TEST_F(WallClipTest, EdgeMeshAfterManyClipsIsWhatAFullMergeBuilds) {
  DestructibleTrunk* wall = MakeWall();
  std::mt19937 random(11);
  // Positions run one unit past the wall on each side, so some clips hang over its border or miss
  // it.
  std::uniform_real_distribution<float> place(-1, 11), size(0.2f, 2.5f);
  for (int i = 0; i < 60; ++i) {
    const Vec2 lo(place(random), place(random));
    // Mostly digs, a fill now and then; circles cut holes, rectangles empty whole blocks.
    const ClipType type = i % 5 == 4 ? ClipType::Add : ClipType::Sub;
    if (i % 2) Clip(PolygonClip(Circle(lo, size(random) / 2)), type);
    else Clip(PolygonClip::Rect(lo, lo + Vec2(size(random), size(random))), type);

    // The reference is built from nothing out of the same blocks, so it does not inherit anything
    // from the mesh under test.
    engine::Mesh full;
    MergeBlockMeshes(wall->blocks, full);
    const engine::Mesh& kept = *wall->edgeMesh;
    SCOPED_TRACE(i);
    ASSERT_EQ(kept.vertices, full.vertices);
    ASSERT_EQ(kept.uv, full.uv);
    ASSERT_EQ(kept.normals, full.normals);
    ASSERT_EQ(kept.triangles, full.triangles);
    ASSERT_EQ(kept.parts.size(), full.parts.size());
    for (std::size_t p = 0; p < full.parts.size(); ++p) {
      ASSERT_EQ(kept.parts[p].firstIndex, full.parts[p].firstIndex) << p;
      ASSERT_EQ(kept.parts[p].indexCount, full.parts[p].indexCount) << p;
      // Part revisions must match too, as they tell which blocks have changed since a part was
      // last used.
      ASSERT_EQ(kept.parts[p].revision, full.parts[p].revision) << p;
    }
    // Bounds get a small tolerance, while the vertices above must be equal.
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_NEAR(kept.GetBounds().Min()[axis], full.GetBounds().Min()[axis], 1e-5f);
      ASSERT_NEAR(kept.GetBounds().Max()[axis], full.GetBounds().Max()[axis], 1e-5f);
    }
  }
  // With no block rebuilt the mesh stays as it was.
  const auto revision = wall->edgeMesh->Revision();
  wall->UpdateEdgeMesh();
  EXPECT_EQ(wall->edgeMesh->Revision(), revision);
}

}  // namespace

namespace {

// The level generator clones walls from a template: every clone builds itself and owns its texture.
TEST_F(WallClipTest, ClonesOfATemplateBuildThemselvesAndTakeOverTheRegistry) {
  engine::SceneObject* source = engine.GetScene().CreateTemplate("Obstacle");
  AddDestructibleWall(*source, {.blockSize = 0.5f});
  // A template must stay unbuilt; otherwise its clones would copy ready-made children as well as
  // building their own.
  EXPECT_EQ(source->GetTransform().GetChildCount(), 0u);

  auto* first = engine.GetScene().Instantiate(*source)->GetComponent<DestructibleTrunk>();
  auto* second = engine.GetScene().Instantiate(*source, {10, 0, 0}, engine::Quat(1, 0, 0, 0))->GetComponent<DestructibleTrunk>();
  EXPECT_EQ(first->GetTransform().GetChildCount(), 2u);
  EXPECT_EQ(second->blocks.size(), 100u);
  EXPECT_NE(first->edgeMesh, second->edgeMesh);
  EXPECT_NE(first->renderer->GetRenderTexture(), second->renderer->GetRenderTexture());
  // Both clones registered when they were made, so the later one is current.
  EXPECT_EQ(DestructibleTerrainManager::Instance().Current(), second);

  // The second wall starts at x = 10, so this is 0.1 to 0.4 inside its first block of side 0.5: a
  // hole, hence two polygons.
  Clip(PolygonClip::Rect({10.1f, 0.1f}, {10.4f, 0.4f}), ClipType::Sub);
  EXPECT_EQ(second->BlockAt(0, 0).polygons.size(), 2u);
  EXPECT_EQ(first->BlockAt(0, 0).polygons.size(), 1u);
}

TEST_F(WallClipTest, AWallSpawnedAtAPositionPlaysItsEntrySwing) {
  engine::SceneObject* source = engine.GetScene().CreateTemplate("Obstacle");
  AddDestructibleWall(*source);
  engine::SceneObject* wall = engine.GetScene().Instantiate(*source, {0, 0, 30}, engine::Quat(1, 0, 0, 0));
  // Five frames are 0.083 s, or 0.111 of the swing, which leaves (1 - 0.111)^2 * 90, about 71
  // degrees; a linear swing would still be at 80.
  engine.RunFrames(5);
  // 90 degrees toward upright over 0.75 s with the default ease, 5/60 s in.
  EXPECT_NEAR(wall->GetTransform().GetEulerAngles().x, 71, 3);
  // The swing turns the wall about its own origin and must leave the spawn position alone.
  EXPECT_NEAR(wall->GetTransform().GetPosition().z, 30, 1e-4);
}

}  // namespace
