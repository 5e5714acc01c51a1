#pragma once
// The digest of a wall's dug outline: every block's polygons, block by block. The digest runs
// through the blocks in order, so a dig step cannot rehash just the blocks it cut; the outline keeps
// the digest's state before each block and each block's revision, and a new take rehashes from the
// first block whose revision changed. The value is the one a full rehash gives.
#include <cstdint>
#include <vector>

class DestructibleTrunk;

namespace app {

class WallOutline {
 public:
  // The digest of `wall`'s outline now, `wall` being the one of the last take unless Forget() came between.
  std::uint64_t Take(const DestructibleTrunk& wall);
  // The next take is of another wall.
  void Forget();

 private:
  std::vector<std::uint64_t> revisions_;  // each block's revision at the last take
  std::vector<std::uint64_t> before_;     // the digest's state before each block
  std::uint64_t value_ = 0;
};

}  // namespace app
