// Finding the step's pairs. Bullet's persistent manifolds keep stale points after a mesh changes
// or a shape moves away, so every trigger and every dynamic body gets a fresh test instead: a
// yes/no overlap test for a convex trigger, a contact test otherwise.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <optional>

#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/dbvt_walk.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_overlap.h"

namespace engine {
namespace {

// Resting bodies hover about this far apart (or closer) while they touch.
constexpr float kCollisionSlop = 0.01f;

// Registered colliders are enabled and active; only a pending destruction can take them out.
bool Alive(const Collider& c) { return !c.IsDestroying() && !c.GetSceneObject().IsDestroying(); }

// The collider a contact belongs to: the innermost shape on the wrapper chain that is a collider's
// own (a triangle's chain runs through its part tree and the mesh compound to the body compound).
Collider* ColliderOf(const btCollisionObjectWrapper* wrapper) {
  for (; wrapper; wrapper = wrapper->m_parent)
    if (void* owner = wrapper->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(owner);
  return nullptr;
}

// A body whose colliders are all triggers (or on objects of their own) has an empty compound:
// nothing of it can be touched.
bool EmptyShape(const btCollisionObject& object) {
  const btCollisionShape& shape = *object.getCollisionShape();
  return shape.isCompound() && static_cast<const btCompoundShape&>(shape).getNumChildShapes() == 0;
}

// One contact test from `self`; `accept` filters the candidate objects, `keep` the collider pairs.
template <class Accept, class Keep>
struct Query : btCollisionWorld::ContactResultCallback {
  Query(const btCollisionObject& self, float maxDistance, Accept accept, Keep keep)
      : self(self), maxDistance(maxDistance), accept(accept), keep(keep) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other != &self && accept(*other);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    if (point.getDistance() > maxDistance) return 0;
    const bool selfFirst = wrap0->getCollisionObject() == &self;
    Collider* mine = ColliderOf(selfFirst ? wrap0 : wrap1);
    Collider* other = ColliderOf(selfFirst ? wrap1 : wrap0);
    if (!mine || !other || mine == other) return 0;
    // Bullet's normal points from the second object toward the first.
    const btVector3 normal = selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    const btVector3 onOther = selfFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
    keep(*mine, *other, ContactPoint{physics::ToGlm(onOther), physics::ToGlm(normal), point.getDistance()});
    return 0;
  }

  const btCollisionObject& self;
  float maxDistance;
  Accept accept;
  Keep keep;
};

template <class Accept, class Keep>
void RunQuery(btCollisionWorld& world, btCollisionObject& self, float maxDistance, Accept accept, Keep keep) {
  Query<Accept, Keep> query(self, maxDistance, accept, keep);
  // Bullet's pair algorithms skip two sleeping objects (static ones sleep from the start): the
  // querying object counts as awake for its test.
  const int state = self.getActivationState();
  if (!self.isActive()) self.forceActivationState(ACTIVE_TAG);
  world.contactTest(&self, query);
  self.forceActivationState(state);
}

// The box around the object's shape where it is now.
btDbvtVolume ShapeBox(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  return btDbvtVolume::FromMM(lo, hi);
}

// A broad-phase box and its object, copied out of the tree for quick scans.
struct Leaf {
  btDbvtVolume box;
  const btCollisionObject* object;
};

Leaf LeafOf(const btDbvtNode& node) {
  return {node.volume, static_cast<const btCollisionObject*>(static_cast<const btDbvtProxy*>(node.data)->m_clientObject)};
}

// Bullet's box test (Intersect) without its early exits, which mispredict all through a scan.
bool Overlaps(const btDbvtVolume& a, const btDbvtVolume& b) {
  const btVector3 &aLo = a.Mins(), &aHi = a.Maxs(), &bLo = b.Mins(), &bHi = b.Maxs();
  auto bit = [](bool b) { return static_cast<int>(b); };  // ints: a bitwise and of bools is rejected
  return (bit(aLo.x() <= bHi.x()) & bit(aHi.x() >= bLo.x()) & bit(aLo.y() <= bHi.y()) & bit(aHi.y() >= bLo.y()) &
          bit(aLo.z() <= bHi.z()) & bit(aHi.z() >= bLo.z())) != 0;
}

// The objects among the given leaves whose boxes overlap `box`, `self` excluded.
void Candidates(const std::vector<Leaf>& leaves, const btCollisionObject& self, const btDbvtVolume& box,
                std::vector<const btCollisionObject*>& out) {
  out.clear();
  for (const Leaf& leaf : leaves)
    if (Overlaps(leaf.box, box) & (leaf.object != &self)) out.push_back(leaf.object);
}

}  // namespace

void PhysicsWorld::CollectPairs() {
  btCollisionWorld& world = bullet_->world;
  auto bodyVelocity = [](const Rigidbody* body) { return body ? body->velocityBeforeStep_ : Vec3(0); };
  auto add = [&](Collider& mine, Collider& other, bool trigger, const ContactPoint* contact) {
    physics::StepPair pair;
    pair.a = &mine;
    pair.b = &other;
    pair.serialA = mine.serial_;
    pair.serialB = other.serial_;
    pair.bodyA = mine.attached_;
    pair.bodyB = other.attached_;
    pair.velocityA = bodyVelocity(mine.attached_);
    pair.velocityB = bodyVelocity(other.attached_);
    pair.trigger = trigger;
    if (contact) pair.contacts.push_back(*contact);
    contacts_->Add(std::move(pair));
  };

  // Triggers: pairs with a trigger and at least one body, never within one body or two joined ones.
  // A trigger without a body pairs only with the few objects that carry one (a body's compound, a
  // trigger on a body): it tests those rather than asking the broad phase. The convex triggers on
  // bodies sit close together (a figure's limbs): one walk of the broad phase finds what overlaps
  // any of them, which each then narrows to its own box.
  auto testsBroadPhase = [](const Collider& c) {
    return c.isTrigger_ && c.object_ && c.attached_ && Alive(c) && c.object_->getCollisionShape()->isConvex();
  };
  std::vector<Leaf> carriers;
  std::optional<btDbvtVolume> carriersBox, nearBox;
  auto grow = [](std::optional<btDbvtVolume>& all, const btDbvtVolume& box) {
    if (all) Merge(*all, box, *all);
    else all = box;
  };
  // Empty compounds carry nothing that a trigger could touch.
  auto carry = [&](const btCollisionObject& object) {
    if (EmptyShape(object)) return;
    if (const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())) {
      carriers.push_back(LeafOf(*proxy->leaf));
      grow(carriersBox, carriers.back().box);
    }
  };
  for (Rigidbody* body : bodies_) carry(*body->body_);
  for (Collider* c : colliders_) {
    if (c->isTrigger_ && c->object_ && c->attached_) carry(*c->object_);
    if (testsBroadPhase(*c)) grow(nearBox, ShapeBox(*c->object_));
  }
  // A trigger on a body never tests an empty compound, nor a trigger without a body (that one tests
  // the pair).
  auto pairsWithTriggerOnBody = [](const btCollisionObject& object) {
    if (EmptyShape(object)) return false;
    if (object.getUserIndex() != physics::kColliderHosted) return true;
    const auto& c = *static_cast<const Collider*>(object.getUserPointer());
    return !c.isTrigger_ || c.attached_;
  };
  std::vector<Leaf> nearLeaves;
  if (nearBox)
    for (const btDbvt& tree : bullet_->broadphase.m_sets)
      physics::ForEachLeafOverlapping(tree.m_root, *nearBox, [&](const btDbvtNode& node) {
        const Leaf leaf = LeafOf(node);
        if (pairsWithTriggerOnBody(*leaf.object)) nearLeaves.push_back(leaf);
      });
  std::vector<const btCollisionObject*> candidates;
  std::vector<Collider*> touched;
  // Two triggers need one test, the rules for a pair being the same from either side: a trigger
  // without a body tests its pairs (its box in the broad phase is not kept up to date), and of two
  // triggers on bodies the one with the smaller id does.
  auto testedFromOtherSide = [](const Collider& trigger, const btCollisionObject& other) {
    if (other.getUserIndex() != physics::kColliderHosted) return false;
    const auto& c = *static_cast<const Collider*>(other.getUserPointer());
    if (!c.isTrigger_ || !trigger.attached_) return false;
    return !c.attached_ || c.InstanceId() < trigger.InstanceId();
  };
  for (Collider* trigger : colliders_) {
    if (!trigger->isTrigger_ || !trigger->object_ || !Alive(*trigger)) continue;
    Rigidbody* body = trigger->attached_;
    auto accept = [body](const btCollisionObject& other) {
      const bool hosted = other.getUserIndex() == physics::kBodyHosted;
      const auto* c = hosted ? nullptr : static_cast<const Collider*>(other.getUserPointer());
      if (c && !Alive(*c)) return false;
      Rigidbody* otherBody = hosted ? static_cast<Rigidbody*>(other.getUserPointer()) : c->attached_;
      if (!body || !otherBody) return body || otherBody;
      return otherBody != body && body->body_->checkCollideWith(otherBody->body_.get());
    };
    const btCollisionShape& shape = *trigger->object_->getCollisionShape();
    if (shape.isConvex()) {
      // Most triggers without a body lie far from every carrier.
      const btDbvtVolume box = ShapeBox(*trigger->object_);
      if (!body && !(carriersBox && Overlaps(*carriersBox, box))) continue;
      Candidates(body ? nearLeaves : carriers, *trigger->object_, box, candidates);
      for (const btCollisionObject* other : candidates) {
        if (!accept(*other) || testedFromOtherSide(*trigger, *other)) continue;
        touched.clear();
        physics::CollidersTouching(static_cast<const btConvexShape&>(shape), trigger->object_->getWorldTransform(), *other, touched);
        for (Collider* c : touched)
          if (c != trigger && Alive(*c)) add(*trigger, *c, true, nullptr);
      }
      continue;
    }
    // A trigger pair needs one point: later points against the same collider add nothing.
    Collider* last = nullptr;
    auto keep = [&](Collider& mine, Collider& other, const ContactPoint&) {
      if (&other == last || !Alive(other)) return;
      last = &other;
      add(mine, other, true, nullptr);
    };
    RunQuery(world, *trigger->object_, 0.0f, accept, keep);
  }

  // Dynamic bodies: solid pairs, except with bodies joined to them.
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic_ || body->colliders_.empty()) continue;
    btRigidBody& self = *body->body_;
    auto accept = [&self, body](const btCollisionObject& other) {
      if (other.getUserIndex() == physics::kBodyHosted)
        return static_cast<Rigidbody*>(other.getUserPointer()) != body && self.checkCollideWith(&other);
      const auto* c = static_cast<const Collider*>(other.getUserPointer());
      return !c->isTrigger_ && Alive(*c);
    };
    auto keep = [&](Collider& mine, Collider& other, const ContactPoint& contact) {
      if (!mine.isTrigger_ && !other.isTrigger_ && Alive(other)) add(mine, other, false, &contact);
    };
    RunQuery(world, self, kCollisionSlop, accept, keep);
  }
}

}  // namespace engine
