#pragma once
// The grid arithmetic of the destructible wall: which blocks a clip's bounds cover, the square of
// a block, the polygon operation on one block, and the merge of all side walls into one mesh.
#include <optional>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/math.h"
#include "engine/mesh/mesh.h"
#include "game/wall/clip_bounds.h"
#include "game/wall/clip_type.h"
#include "game/wall/destructible_block.h"

struct BlockRange {
  int xMin = 0, xMax = -1;
  int yMin = 0, yMax = -1;
};

// Block (x, y) as top-left, bottom-left, bottom-right, top-right: counter-clockwise with y up,
// the same way round as the outer outlines the polygon library returns.
ClipperLib::Path BlockSquare(int x, int y, long long blockSizeScaled);

// The columns and rows that `bounds` (world) covers on a wall whose lower-left corner is at
// `wallPosition`; empty when the bounds miss the grid. Bounds are truncated toward zero, so a
// bound less than one block outside the wall still yields column (row) 0.
std::optional<BlockRange> BlocksUnderBounds(const ClipBounds& bounds, const engine::Vec2& wallPosition, float blockSize,
                                            int resolutionX, int resolutionY);

// The polygon operation of one clip on the blocks it reaches. The outline is looked at once (is it
// convex?) and one clipper object serves every block, cleared in between, so its buffers are made
// once per clip instead of once per block. The outline must outlive the clipper.
class BlockClipper {
 public:
  struct Box {
    long long xMin, yMin, xMax, yMax;
  };

  BlockClipper(const ClipperLib::Path& outline, ClipType type);

  // The block's new material: the difference for Sub, or the union for Add trimmed to the block's
  // own square. Two kinds of Sub are answered without asking Clipper, with what it would give: the
  // material lies within the square, so a convex outline that holds the whole square leaves
  // nothing; and an outline whose box misses a whole square (`square` as built or as the library
  // returns it) gives back the square as the library returns a lone one.
  ClipperLib::Paths Clip(const ClipperLib::Paths& material, const ClipperLib::Path& square);
  // The outline's box and the material's box are apart (no material: apart).
  bool Misses(const ClipperLib::Paths& material) const;

 private:
  // Every point strictly inside the outline, which is convex; false whenever unsure.
  bool OutlineHolds(const ClipperLib::Path& points) const;

  const ClipperLib::Path& outline_;
  ClipType type_;
  int convexTurn_;  // 1 or -1 as a convex outline turns, 0 when it is not convex
  Box box_;  // the outline's
  ClipperLib::Clipper clipper_;
};

// All blocks' side walls into `mesh`, in block order, one mesh part per block.
void MergeBlockMeshes(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh);
