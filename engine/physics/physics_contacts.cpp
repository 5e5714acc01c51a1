// Finding the step's pairs. Bullet's persistent manifolds keep stale points after a mesh changes
// or a shape moves away, so every trigger and every dynamic body gets a test of its own instead: a
// yes/no overlap test for a convex trigger (whose answer is kept while neither side changes), a
// contact test otherwise.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/event_receivers.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/dbvt_walk.h"
#include "engine/physics/pair_scan.h"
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

physics::Leaf LeafOf(const btDbvtNode& node) {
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
void Candidates(const std::vector<physics::Leaf>& leaves, const btCollisionObject& self, const btDbvtVolume& box,
                std::vector<const btCollisionObject*>& out) {
  out.clear();
  for (const physics::Leaf& leaf : leaves)
    if (Overlaps(leaf.box, box) & (leaf.object != &self)) out.push_back(leaf.object);
}

}  // namespace

// ---- What may pair ----

bool PhysicsWorld::TestsBroadPhase(const Collider& c) {
  return c.isTrigger_ && c.object_ && c.attached_ && Alive(c) && c.object_->getCollisionShape()->isConvex();
}

bool PhysicsWorld::PairsWithTriggerOnBody(const btCollisionObject& object) {
  // Never an empty compound, nor a trigger without a body (that one tests the pair).
  if (EmptyShape(object)) return false;
  if (object.getUserIndex() != physics::kColliderHosted) return true;
  const auto& c = *static_cast<const Collider*>(object.getUserPointer());
  return !c.isTrigger_ || c.attached_;
}

bool PhysicsWorld::TriggerMayPair(const Rigidbody* body, const btCollisionObject& other) {
  // A trigger and at least one body, never within one body or two joined ones.
  const bool hosted = other.getUserIndex() == physics::kBodyHosted;
  const auto* c = hosted ? nullptr : static_cast<const Collider*>(other.getUserPointer());
  if (c && !Alive(*c)) return false;
  const Rigidbody* otherBody = hosted ? static_cast<const Rigidbody*>(other.getUserPointer()) : c->attached_;
  if (!body || !otherBody) return body || otherBody;
  return otherBody != body && body->body_->checkCollideWith(otherBody->body_.get());
}

bool PhysicsWorld::TestedFromOtherSide(const Collider& trigger, const btCollisionObject& other) {
  // Two triggers need one test, the rules for a pair being the same from either side: a trigger
  // without a body tests its pairs (its box in the broad phase is not kept up to date), and of two
  // triggers on bodies the one with the smaller id does.
  if (other.getUserIndex() != physics::kColliderHosted) return false;
  const auto& c = *static_cast<const Collider*>(other.getUserPointer());
  if (!c.isTrigger_ || !trigger.attached_) return false;
  return !c.attached_ || c.InstanceId() < trigger.InstanceId();
}

bool PhysicsWorld::SolidMayCollide(const Rigidbody& body, const btCollisionObject& other) {
  // Solid pairs, except with bodies joined to it.
  if (other.getUserIndex() == physics::kBodyHosted)
    return static_cast<const Rigidbody*>(other.getUserPointer()) != &body && body.body_->checkCollideWith(&other);
  const auto& c = *static_cast<const Collider*>(other.getUserPointer());
  return !c.isTrigger_ && Alive(c);
}

// Whether anything would hear a trigger event of the collider: a component, started or not, of its
// own object or of its body's, whose type takes trigger events.
bool PhysicsWorld::HearsTriggerEvents(const Collider& c) {
  constexpr auto kTriggerEvents = Component::kTriggerEnterEvent | Component::kTriggerStayEvent | Component::kTriggerLeaveEvent;
  return physics::AnyReceiver(c, c.GetAttachedRigidbody(), static_cast<Component::PhysicsEvent>(kTriggerEvents), false);
}

bool PhysicsWorld::HearsTriggerEvents(const btCollisionObject& object) {
  if (object.getUserIndex() == physics::kColliderHosted) return HearsTriggerEvents(*static_cast<const Collider*>(object.getUserPointer()));
  for (const Collider* c : static_cast<const Rigidbody*>(object.getUserPointer())->colliders_)
    if (HearsTriggerEvents(*c)) return true;
  return false;
}

std::uint64_t PhysicsWorld::ShapeStamp(const btCollisionObject& object) {
  if (object.getUserIndex() == physics::kBodyHosted) return static_cast<const Rigidbody*>(object.getUserPointer())->compoundStamp_;
  return static_cast<const Collider*>(object.getUserPointer())->shapeStamp_;
}

// ---- The step's pairs ----

void PhysicsWorld::AddPair(Collider& mine, Collider& other, bool trigger, const ContactPoint* contact) {
  auto velocity = [](const Rigidbody* body) { return body ? body->velocityBeforeStep_ : Vec3(0); };
  physics::StepPair pair;
  pair.a = &mine;
  pair.b = &other;
  pair.serialA = mine.serial_;
  pair.serialB = other.serial_;
  pair.bodyA = mine.attached_;
  pair.bodyB = other.attached_;
  pair.velocityA = velocity(mine.attached_);
  pair.velocityB = velocity(other.attached_);
  pair.trigger = trigger;
  if (contact) pair.contacts.push_back(*contact);
  contacts_->Add(std::move(pair));
}

void PhysicsWorld::FindCarriers() {
  // A trigger without a body pairs only with the few objects that carry one (a body's compound, a
  // trigger on a body): it tests those rather than asking the broad phase. Empty compounds carry
  // nothing that a trigger could touch.
  physics::PairScan& scan = *scan_;
  scan.carriers.clear();
  scan.carriersBox.reset();
  scan.nearBox.reset();
  auto grow = [](std::optional<btDbvtVolume>& all, const btDbvtVolume& box) {
    if (all) Merge(*all, box, *all);
    else all = box;
  };
  auto carry = [&](const btCollisionObject& object) {
    if (EmptyShape(object)) return;
    if (const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())) {
      scan.carriers.push_back(LeafOf(*proxy->leaf));
      grow(scan.carriersBox, scan.carriers.back().box);
    }
  };
  for (Rigidbody* body : bodies_) carry(*body->body_);
  for (Collider* c : colliders_) {
    if (c->isTrigger_ && c->object_ && c->attached_) carry(*c->object_);
    if (TestsBroadPhase(*c)) grow(scan.nearBox, ShapeBox(*c->object_));
  }
}

void PhysicsWorld::FindLeavesNearTriggersOnBodies() {
  // The convex triggers on bodies sit close together (a figure's limbs): one walk of the broad
  // phase finds what overlaps any of them, which each then narrows to its own box.
  physics::PairScan& scan = *scan_;
  scan.nearLeaves.clear();
  if (!scan.nearBox) return;
  for (const btDbvt& tree : bullet_->broadphase.m_sets)
    physics::ForEachLeafOverlapping(tree.m_root, *scan.nearBox, [&](const btDbvtNode& node) {
      const physics::Leaf leaf = LeafOf(node);
      if (PairsWithTriggerOnBody(*leaf.object)) scan.nearLeaves.push_back(leaf);
    });
}

void PhysicsWorld::CollectConvexTriggerPairs(Collider& trigger) {
  physics::PairScan& scan = *scan_;
  const btCollisionObject& self = *trigger.object_;
  const auto& shape = static_cast<const btConvexShape&>(*self.getCollisionShape());
  Rigidbody* body = trigger.attached_;
  // Most triggers without a body lie far from every carrier.
  const btDbvtVolume box = ShapeBox(self);
  if (!body && !(scan.carriersBox && Overlaps(*scan.carriersBox, box))) return;
  Candidates(body ? scan.nearLeaves : scan.carriers, self, box, scan.candidates);
  const physics::TouchMemo::Side mine{trigger.shapeStamp_, self.getWorldTransform()};
  // A pair that neither side would hear makes no event: it is not tested. Most triggers have no
  // candidate at all, and need not be asked.
  const bool heard = !scan.candidates.empty() && HearsTriggerEvents(trigger);
  for (const btCollisionObject* other : scan.candidates) {
    if (!TriggerMayPair(body, *other) || TestedFromOtherSide(trigger, *other)) continue;
    if (!heard && !HearsTriggerEvents(*other)) continue;
    const physics::TouchMemo::Side theirs{ShapeStamp(*other), other->getWorldTransform()};
    const std::vector<Collider*>& touched = scan.memo.Touching(&trigger, other, mine, theirs, [&](std::vector<Collider*>& out) {
      physics::CollidersTouching(shape, self.getWorldTransform(), *other, out);
    });
    for (Collider* c : touched)
      if (c != &trigger && Alive(*c)) AddPair(trigger, *c, true, nullptr);
  }
}

void PhysicsWorld::CollectConcaveTriggerPairs(Collider& trigger) {
  // A trigger pair needs one point: later points against the same collider add nothing.
  Rigidbody* body = trigger.attached_;
  Collider* last = nullptr;
  auto accept = [body](const btCollisionObject& other) { return TriggerMayPair(body, other); };
  auto keep = [&](Collider& mine, Collider& other, const ContactPoint&) {
    if (&other == last || !Alive(other)) return;
    last = &other;
    AddPair(mine, other, true, nullptr);
  };
  RunQuery(bullet_->world, *trigger.object_, 0.0f, accept, keep);
}

void PhysicsWorld::CollectCollisionPairs(Rigidbody& body) {
  auto accept = [&body](const btCollisionObject& other) { return SolidMayCollide(body, other); };
  auto keep = [&](Collider& mine, Collider& other, const ContactPoint& contact) {
    if (!mine.isTrigger_ && !other.isTrigger_ && Alive(other)) AddPair(mine, other, false, &contact);
  };
  RunQuery(bullet_->world, *body.body_, kCollisionSlop, accept, keep);
}

void PhysicsWorld::CollectPairs() {
  FindCarriers();
  FindLeavesNearTriggersOnBodies();
  for (Collider* trigger : colliders_) {
    if (!trigger->isTrigger_ || !trigger->object_ || !Alive(*trigger)) continue;
    if (trigger->object_->getCollisionShape()->isConvex()) CollectConvexTriggerPairs(*trigger);
    else CollectConcaveTriggerPairs(*trigger);
  }
  scan_->memo.DropUnused();
  for (Rigidbody* body : bodies_)
    if (!body->isKinematic_ && !body->colliders_.empty()) CollectCollisionPairs(*body);
}

}  // namespace engine
