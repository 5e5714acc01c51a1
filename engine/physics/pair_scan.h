#pragma once
// What finding one step's pairs works with, kept between steps so that a step allocates next to
// nothing, and the trigger tests' answers that later steps may reuse.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <optional>
#include <vector>

#include "engine/physics/touch_memo.h"

class btCollisionObject;

namespace engine {
class Collider;
}

namespace engine::physics {

// A broad-phase box and its object, copied out of the tree for quick scans.
struct Leaf {
  btDbvtVolume box;
  const btCollisionObject* object;
};

struct PairScan {
  // What a trigger without a body may touch (the objects that carry one), and the box around them.
  std::vector<Leaf> carriers;
  std::optional<btDbvtVolume> carriersBox;
  // The box around the convex triggers on bodies, and what the broad phase holds within it.
  std::optional<btDbvtVolume> nearBox;
  std::vector<Leaf> nearLeaves;
  // One trigger's candidates.
  std::vector<const btCollisionObject*> candidates;
  TouchMemo memo;
};

}  // namespace engine::physics
