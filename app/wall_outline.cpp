/*
 * Hashes a wall's polygons incrementally: Take finds the first block whose revision differs,
 * resumes from the digest state saved ahead of it and refreshes the saved states from there on.
 */
#include "app/wall_outline.h"

#include "app/digest.h"
#include "game/wall/destructible_trunk.h"

namespace app {

std::uint64_t WallOutline::Take(const DestructibleTrunk& wall) {
  const std::vector<DestructibleBlock>& blocks = wall.blocks;
  // A block's polygons change only with its revision, and revisions never repeat.
  std::size_t first = 0;
  if (revisions_.size() == blocks.size() && !revisions_.empty()) {
    while (first < blocks.size() && revisions_[first] == blocks[first].Revision()) ++first;
    if (first == blocks.size()) return value_;
  } else {
    revisions_.resize(blocks.size());
    before_.resize(blocks.size());
  }
  // If block 2 of 4 changed, blocks 0 and 1 are skipped and hashing resumes from before_[2].
  Digest d = first == 0 ? Digest() : Digest(before_[first]);
  for (std::size_t i = first; i < blocks.size(); ++i) {
    const DestructibleBlock& block = blocks[i];
    before_[i] = d.Value();
    revisions_[i] = block.Revision();
    d.Add(static_cast<std::uint64_t>(block.polygons.size()));
    for (const auto& polygon : block.polygons)
      for (const auto& point : polygon) {
        d.Add(static_cast<std::uint64_t>(point.X));
        d.Add(static_cast<std::uint64_t>(point.Y));
      }
  }
  value_ = d.Value();
  return value_;
}

// Empty revisions_ make the next Take start at block 0, so the old value_ is not returned.
void WallOutline::Forget() {
  revisions_.clear();
  before_.clear();
}

}  // namespace app
