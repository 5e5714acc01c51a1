#pragma once
// A yes/no overlap test for triggers, which need no contact points: per collider of another
// object, whether a convex shape touches it, stopping at the first touching triangle or child.
// Bullet's own contact test computes every penetration (one per triangle of a mesh inside a box),
// which costs far more than the answer a trigger needs.
#include <vector>

class btCollisionObject;
class btConvexShape;
class btTransform;

namespace engine {
class Collider;
}

namespace engine::physics {

// Appends to `touched`, once each, the colliders whose shapes on `other` touch `shape` at `pose`:
// the innermost collider on the way down from the object's shape, as contact tests name them. A
// shape counts as touching at zero distance, margins included, as in Bullet's contact test.
void CollidersTouching(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& other,
                       std::vector<Collider*>& touched);

}  // namespace engine::physics
