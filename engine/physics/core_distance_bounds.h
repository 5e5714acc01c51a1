#pragma once
// Cheap bounds on the distance between the cores (shapes without their margins) of two convex
// shapes, for the trigger overlap test: where the answer is plain from them, GJK's iterative search
// is not needed. Spheres and capsules count as a point or a segment, boxes and triangles as
// themselves.
#include <optional>

#include <LinearMath/btScalar.h>

class btConvexShape;
class btTransform;
class btVector3;

namespace engine::physics {

struct DistanceBounds {
  btScalar lower;  // the cores are at least this far apart
  btScalar upper;  // and at most this far
};

// Bounds for a sphere or capsule against a box or triangle (either order), and for two boxes or a box
// and a triangle; none for other pairs. A lower bound found beyond `enough` is not refined further,
// and the upper bound is then not sought (it is left far).
std::optional<DistanceBounds> CoreDistanceBounds(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                                 const btTransform& poseB, btScalar enough);

// The squared distance from a point to a triangle.
btScalar PointTriangleDistance2(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c);

}  // namespace engine::physics
