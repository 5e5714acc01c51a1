#pragma once
// Visits the leaves of a box tree (the broad phase's, a compound's) whose boxes overlap a box, in the
// order of Bullet's own box test (the second child first). It recurses on the call stack, where
// Bullet's walk allocates a stack on every call.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine::physics {

template <class Visit>
void ForEachLeafOverlapping(const btDbvtNode* node, const btDbvtVolume& box, Visit&& visit) {
  if (!node || !Intersect(node->volume, box)) return;
  if (node->isinternal()) {
    ForEachLeafOverlapping(node->childs[1], box, visit);
    ForEachLeafOverlapping(node->childs[0], box, visit);
    return;
  }
  visit(*node);
}

}  // namespace engine::physics
