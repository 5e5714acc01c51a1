// A wall's outline digest, taken again after digs, must be the one a fresh full rehash gives.
#include "app/wall_outline.h"

#include <gtest/gtest.h>

#include <random>

#include "game/wall/destructible_trunk.h"

namespace {

ClipperLib::Paths Square(long long x, long long y, long long size) {
  return {{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}};
}

TEST(WallOutline, TakenAgainAfterDigsIsTheFullRehash) {
  DestructibleTrunk wall;
  wall.blocks.resize(25);
  for (std::size_t i = 0; i < wall.blocks.size(); ++i) wall.blocks[i].UpdateSubEdgeMesh(Square(static_cast<long long>(i), 0, 10), 1);
  app::WallOutline outline;
  EXPECT_EQ(outline.Take(wall), app::WallOutline().Take(wall));

  std::mt19937 random(3);
  std::uniform_int_distribution<std::size_t> anyBlock(0, wall.blocks.size() - 1);
  std::uniform_int_distribution<int> cuts(0, 3);
  for (int step = 0; step < 30; ++step) {
    // Some steps cut nothing; some empty a block or cut the first or the last.
    const int n = cuts(random);
    for (int k = 0; k < n; ++k) {
      const std::size_t i = step % 7 == 0 ? (k == 0 ? 0 : wall.blocks.size() - 1) : anyBlock(random);
      wall.blocks[i].UpdateSubEdgeMesh(k == 2 ? ClipperLib::Paths{} : Square(step, k, 3 + k), 1);
    }
    EXPECT_EQ(outline.Take(wall), app::WallOutline().Take(wall)) << "step " << step;
  }

  // Another wall with other blocks, after Forget().
  DestructibleTrunk other;
  other.blocks.resize(4);
  outline.Forget();
  EXPECT_EQ(outline.Take(other), app::WallOutline().Take(other));
  EXPECT_NE(outline.Take(other), app::WallOutline().Take(wall)) << "a digest that ignores the polygons";
}

}  // namespace
