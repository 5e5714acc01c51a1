#include "engine/physics/core_distance_bounds.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <limits>

namespace engine::physics {
namespace {

constexpr btScalar kFar = std::numeric_limits<btScalar>::max();

// A core as corner points (a box as its centre and half extents along its axes) with the directions
// that bound it: face normals and edge directions.
struct Polytope {
  btVector3 points[3];
  int pointCount = 0;
  btVector3 half{0, 0, 0};  // a box's, along `faces`; the box's centre is points[0]
  bool box = false;
  btVector3 faces[3];
  int faceCount = 0;
  btVector3 edges[3];
  int edgeCount = 0;

  // Its extent along `axis`.
  void Span(const btVector3& axis, btScalar& lo, btScalar& hi) const {
    if (box) {
      const btScalar centre = points[0].dot(axis);
      const btScalar radius = half.x() * btFabs(faces[0].dot(axis)) + half.y() * btFabs(faces[1].dot(axis)) +
                              half.z() * btFabs(faces[2].dot(axis));
      lo = centre - radius;
      hi = centre + radius;
      return;
    }
    lo = hi = points[0].dot(axis);
    for (int i = 1; i < pointCount; ++i) {
      lo = std::min(lo, points[i].dot(axis));
      hi = std::max(hi, points[i].dot(axis));
    }
  }
};

Polytope BoxPolytope(const btBoxShape& box, const btTransform& pose) {
  Polytope p;
  p.box = true;
  p.points[p.pointCount++] = pose.getOrigin();
  p.half = box.getHalfExtentsWithoutMargin();
  for (int axis = 0; axis < 3; ++axis) p.faces[p.faceCount++] = p.edges[p.edgeCount++] = pose.getBasis().getColumn(axis);
  return p;
}

Polytope TrianglePolytope(const btTriangleShape& triangle, const btTransform& pose) {
  Polytope p;
  for (int i = 0; i < 3; ++i) p.points[p.pointCount++] = pose(triangle.m_vertices1[i]);
  for (int i = 0; i < 3; ++i) p.edges[p.edgeCount++] = p.points[(i + 1) % 3] - p.points[i];
  p.faces[p.faceCount++] = p.edges[0].cross(p.edges[1]);
  return p;
}

// The gap between the two along `axis` (negative where their spans overlap), in units of distance;
// a lower bound on their distance whatever the axis.
btScalar Gap(const btVector3& axis, const Polytope& one, const Polytope& two) {
  const btScalar length2 = axis.length2();
  if (length2 < btScalar(1e-12)) return -kFar;
  btScalar lo1, hi1, lo2, hi2;
  one.Span(axis, lo1, hi1);
  two.Span(axis, lo2, hi2);
  return std::max(lo2 - hi1, lo1 - hi2) / btSqrt(length2);
}

// Separating axes: the faces of both and the crosses of their edges. With none of them separating,
// two polytopes overlap. The search stops at a gap beyond `enough`.
DistanceBounds Separation(const Polytope& one, const Polytope& two, btScalar enough) {
  btScalar gap = -kFar;
  for (int i = 0; i < one.faceCount && gap <= enough; ++i) gap = std::max(gap, Gap(one.faces[i], one, two));
  for (int i = 0; i < two.faceCount && gap <= enough; ++i) gap = std::max(gap, Gap(two.faces[i], one, two));
  for (int i = 0; i < one.edgeCount; ++i)
    for (int j = 0; j < two.edgeCount && gap <= enough; ++j) gap = std::max(gap, Gap(one.edges[i].cross(two.edges[j]), one, two));
  return gap > 0 ? DistanceBounds{gap, kFar} : DistanceBounds{0, 0};
}

// A sphere's or capsule's core, in world space.
bool SegmentOf(const btConvexShape& shape, const btTransform& pose, btVector3& from, btVector3& to) {
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    from = to = pose.getOrigin();
    return true;
  }
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  from = pose(half);
  to = pose(-half);
  return true;
}

btScalar PointBoxDistance(const btVector3& local, const btVector3& half) {
  const btVector3 outside(std::max(btFabs(local.x()) - half.x(), btScalar(0)), std::max(btFabs(local.y()) - half.y(), btScalar(0)),
                          std::max(btFabs(local.z()) - half.z(), btScalar(0)));
  return outside.length();
}

// A point or segment against a box or triangle: exact for a point; for a segment, separating axes
// give the lower bound and, unless that is beyond `enough` already, its ends and middle the upper one.
std::optional<DistanceBounds> SegmentBounds(const btVector3& from, const btVector3& to, const btConvexShape& shape,
                                            const btTransform& pose, btScalar enough) {
  const btVector3 samples[3] = {from, to, (from + to) * btScalar(0.5)};
  const int sampleCount = from == to ? 1 : 3;
  Polytope other;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    other = BoxPolytope(static_cast<const btBoxShape&>(shape), pose);
  } else if (shape.getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    other = TrianglePolytope(static_cast<const btTriangleShape&>(shape), pose);
  } else {
    return std::nullopt;
  }
  auto upperBound = [&] {
    if (other.box) {
      btScalar upper = kFar;
      for (int i = 0; i < sampleCount; ++i) upper = std::min(upper, PointBoxDistance(pose.invXform(samples[i]), other.half));
      return upper;
    }
    // The root of the least square: roots keep the order of what they are taken of.
    btScalar upper2 = kFar;
    for (int i = 0; i < sampleCount; ++i)
      upper2 = std::min(upper2, PointTriangleDistance2(samples[i], other.points[0], other.points[1], other.points[2]));
    return btSqrt(upper2);
  };
  if (sampleCount == 1) {
    const btScalar distance = upperBound();
    return DistanceBounds{distance, distance};
  }
  Polytope segment;
  segment.points[0] = from;
  segment.points[1] = to;
  segment.pointCount = 2;
  segment.edges[0] = to - from;
  segment.edgeCount = 1;
  // A segment has no faces of its own, so the axes may all miss a gap: only the lower bound holds.
  const btScalar lower = std::max(Separation(segment, other, enough).lower, btScalar(0));
  return DistanceBounds{lower, lower > enough ? kFar : upperBound()};
}

bool IsPolytope(const btConvexShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
}

Polytope PolytopeOf(const btConvexShape& shape, const btTransform& pose) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) return BoxPolytope(static_cast<const btBoxShape&>(shape), pose);
  return TrianglePolytope(static_cast<const btTriangleShape&>(shape), pose);
}

// Where the corner-and-axis reasoning above does not hold: a triangle without area, or a box
// smaller than its margin (Bullet turns its core inside out).
bool Degenerate(const btConvexShape& shape) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
    return half.x() < 0 || half.y() < 0 || half.z() < 0;
  }
  if (shape.getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return false;
  const btVector3* v = static_cast<const btTriangleShape&>(shape).m_vertices1;
  return (v[1] - v[0]).cross(v[2] - v[0]).length2() < btScalar(1e-12);
}

}  // namespace

btScalar PointTriangleDistance2(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  // By the region of the triangle's plane that p projects into: a corner, an edge or the inside.
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return ap.length2();
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return bp.length2();
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return (p - (a + ab * (d1 / (d1 - d3)))).length2();
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return cp.length2();
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return (p - (a + ac * (d2 / (d2 - d6)))).length2();
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return (p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))))).length2();
  const btScalar sum = va + vb + vc;
  if (!(sum > 0)) return std::min({ap.length2(), bp.length2(), cp.length2()});  // a degenerate triangle: its corners
  return (p - (a + ab * (vb / sum) + ac * (vc / sum))).length2();
}

std::optional<DistanceBounds> CoreDistanceBounds(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                                 const btTransform& poseB, btScalar enough) {
  if (Degenerate(a) || Degenerate(b)) return std::nullopt;
  btVector3 from, to;
  if (SegmentOf(a, poseA, from, to)) return SegmentBounds(from, to, b, poseB, enough);
  if (SegmentOf(b, poseB, from, to)) return SegmentBounds(from, to, a, poseA, enough);
  if (IsPolytope(a) && IsPolytope(b)) return Separation(PolytopeOf(a, poseA), PolytopeOf(b, poseB), enough);
  return std::nullopt;
}

}  // namespace engine::physics
