#include "engine/physics/trigger_overlap.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <optional>

#include "engine/physics/bullet_math.h"
#include "engine/physics/core_distance_bounds.h"
#include "engine/physics/dbvt_walk.h"

namespace engine::physics {
namespace {

// How far GJK's distance may stray from the true one: a hair above it from rounding, and up to a
// centimetre below it where GJK stops at a support point that close to one it had.
constexpr btScalar kBelowGjk = 1e-3f, kAboveGjk = 2e-2f;

// Spheres and capsules are a segment (a point, for a sphere) grown by their radius, which is
// Bullet's margin for them.
struct Segment {
  btVector3 from, to;
  btScalar radius;
};

std::optional<Segment> SegmentCore(const btConvexShape& shape, const btTransform& pose) {
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return Segment{pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()};
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return std::nullopt;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  return Segment{pose(half), pose(-half), capsule.getRadius()};
}

// The squared distance between two segments (closest points by clamped parameters).
btScalar SegmentDistance2(const Segment& one, const Segment& two) {
  constexpr btScalar kTiny = 1e-12f;
  const btVector3 d1 = one.to - one.from, d2 = two.to - two.from, r = one.from - two.from;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a > kTiny && e > kTiny) {
    const btScalar b = d1.dot(d2), c = d1.dot(r), denom = a * e - b * b;
    s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
    t = (b * s + f) / e;
    if (t < 0) {
      t = 0;
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else if (t > 1) {
      t = 1;
      s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
    }
  } else if (a > kTiny) {
    s = std::clamp(-d1.dot(r) / a, btScalar(0), btScalar(1));
  } else if (e > kTiny) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  }
  return ((one.from + d1 * s) - (two.from + d2 * t)).length2();
}

// A segment with an end inside a box touches it: the common case of a limb inside a body's box,
// which would cost GJK its longest search.
bool EndInsideBox(const Segment& segment, const btConvexShape& shape, const btTransform& pose) {
  if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
  for (const btVector3& end : {segment.from, segment.to}) {
    const btVector3 local = pose.invXform(end).absolute();
    if (local.x() <= half.x() && local.y() <= half.y() && local.z() <= half.z()) return true;
  }
  return false;
}

// Cores (shapes without their margins) closer than the margins touch; overlapping cores touch too.
bool ConvexTouching(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
  const auto one = SegmentCore(a, poseA);
  const auto two = SegmentCore(b, poseB);
  if (one && two) {
    const btScalar reach = one->radius + two->radius;
    return SegmentDistance2(*one, *two) <= reach * reach;
  }
  if ((one && EndInsideBox(*one, b, poseB)) || (two && EndInsideBox(*two, a, poseA))) return true;
  // GJK decides only where the cores' distance is near the margins.
  const btScalar reach = a.getMargin() + b.getMargin();
  if (const auto bounds = CoreDistanceBounds(a, poseA, b, poseB, reach + kBelowGjk)) {
    if (bounds->lower > reach + kBelowGjk) return false;
    if (bounds->upper < reach - kAboveGjk) return true;
  }
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
    return result.distance <= reach;
  // Inside, or no answer: GJK fails only where the cores all but touch.
  return true;
}

class Walk {
 public:
  Walk(const btConvexShape& shape, const btTransform& pose, std::vector<Collider*>& touched)
      : shape_(shape), pose_(pose), touched_(touched) {}

  void Visit(const btCollisionShape& shape, const btTransform& at, Collider* owner) {
    if (void* own = shape.getUserPointer()) owner = static_cast<Collider*>(own);
    if (owner && Found(owner)) return;
    if (shape.isCompound()) {
      VisitChildren(static_cast<const btCompoundShape&>(shape), at, owner);
      return;
    }
    if (!owner) return;
    bool hit = false;
    if (shape.isConcave()) hit = ConcaveTouching(static_cast<const btConcaveShape&>(shape), at);
    else if (shape.isConvex()) hit = ConvexTouching(shape_, pose_, static_cast<const btConvexShape&>(shape), at);
    if (hit) touched_.push_back(owner);
  }

 private:
  bool Found(const Collider* owner) const { return std::find(touched_.begin(), touched_.end(), owner) != touched_.end(); }

  // Our shape's box in the space of a shape placed at `at`. Nested compounds mostly place their
  // children where they stand, so the last box is kept for the same placement.
  void LocalBox(const btTransform& at, btVector3& lo, btVector3& hi) {
    if (!boxKept_ || !SameBits(at, boxAt_)) {
      shape_.getAabb(at.inverseTimes(pose_), boxLo_, boxHi_);
      boxAt_ = at;
      boxKept_ = true;
    }
    lo = boxLo_;
    hi = boxHi_;
  }

  // The children whose boxes overlap ours: through the compound's tree when it keeps one.
  void VisitChildren(const btCompoundShape& compound, const btTransform& at, Collider* owner) {
    if (compound.getNumChildShapes() == 0) return;
    btVector3 lo, hi;
    LocalBox(at, lo, hi);
    if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
      ForEachLeafOverlapping(tree->m_root, btDbvtVolume::FromMM(lo, hi), [&](const btDbvtNode& leaf) {
        const int i = leaf.dataAsInt;
        Visit(*compound.getChildShape(i), at * compound.getChildTransform(i), owner);
      });
      return;
    }
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btTransform& local = compound.getChildTransform(i);
      btVector3 childLo, childHi;
      compound.getChildShape(i)->getAabb(local, childLo, childHi);
      if (TestAabbAgainstAabb2(lo, hi, childLo, childHi)) Visit(*compound.getChildShape(i), at * local, owner);
    }
  }

  bool ConcaveTouching(const btConcaveShape& mesh, const btTransform& at) {
    struct Triangles : btTriangleCallback {
      Triangles(const btConvexShape& shape, const btTransform& pose, const btTransform& at, btScalar margin)
          : shape(shape), pose(pose), at(at), margin(margin) {}
      void processTriangle(btVector3* corners, int, int) override {
        if (hit) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(margin);
        hit = ConvexTouching(shape, pose, triangle, at);
      }
      const btConvexShape& shape;
      const btTransform& pose;
      const btTransform& at;
      btScalar margin;
      bool hit = false;
    };
    btVector3 lo, hi;
    LocalBox(at, lo, hi);
    // Bullet widens the box by the mesh's margin, which its triangles take.
    const btVector3 margin(mesh.getMargin(), mesh.getMargin(), mesh.getMargin());
    Triangles triangles(shape_, pose_, at, mesh.getMargin());
    mesh.processAllTriangles(&triangles, lo - margin, hi + margin);
    return triangles.hit;
  }

  const btConvexShape& shape_;
  const btTransform& pose_;
  std::vector<Collider*>& touched_;
  bool boxKept_ = false;
  btTransform boxAt_;
  btVector3 boxLo_, boxHi_;
};

}  // namespace

void CollidersTouching(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& other,
                       std::vector<Collider*>& touched) {
  Walk(shape, pose, touched).Visit(*other.getCollisionShape(), other.getWorldTransform(), nullptr);
}

}  // namespace engine::physics
