/*
 * Mirrors the registered colliders, bodies and joints in a Bullet world, and for each step copies
 * moved transforms in, simulates, writes dynamic poses back, then finds pairs and dispatches them.
 * A collider is represented either by a collision object of its own or by a child of its body's
 * compound, and a body's `colliders_` must keep the same order as that compound's children. Host
 * and Unhost switch between the two, so a changed attachment goes through Unhost, the new
 * `attached_`, then Host. Changes of shape or layout take a new stamp, by which the trigger tests
 * recognise an outdated answer.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/pair_scan.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

using physics::Pose;

Pose WorldPose(const Transform& t) { return {t.GetPosition(), t.GetRotation()}; }

// Where a collider's shape sits in the world: its object's rotation, at its scaled centre.
Pose ShapePose(const Collider& c, const Vec3& center) {
  const Transform& t = c.GetTransform();
  return {center == Vec3(0) ? t.GetPosition() : t.TransformPoint(center), t.GetRotation()};
}

// Bullet divides by scales (scaled meshes): a flattened object keeps a sliver of thickness.
Vec3 AbsScale(const Transform& t) { return glm::max(glm::abs(t.GetLossyScale()), Vec3(1e-6f)); }

// Runs from the collider's own transform to the root. The addresses serve only for comparison with
// a later chain and are not followed.
void ParentChain(const Collider& c, std::vector<const void*>& out) {
  out.clear();
  for (const Transform* t = &c.GetTransform(); t; t = t->GetParent()) out.push_back(t);
}

// A root has depth 0, its child 1, so sorting by depth puts parents before their children.
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.GetParent(); p; p = p->GetParent()) ++depth;
  return depth;
}

}  // namespace

// The search starts at the collider's own object, so a body there wins over one on a parent.
// Bodies not registered here are passed over, which lets a collider fall back to the next body up.
Rigidbody* PhysicsWorld::NearestBody(const Collider& c) const {
  for (const Transform* t = &c.GetTransform(); t; t = t->GetParent())
    for (Rigidbody* body : t->GetSceneObject().GetComponents<Rigidbody>())
      if (body->world_ == this) return body;
  return nullptr;
}

PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<physics::BulletWorld>()),
      contacts_(std::make_unique<physics::ContactTracker>()),
      scan_(std::make_unique<physics::PairScan>()) {
  if (!Runtime::Exists()) return;
  const Scene& scene = Runtime::Current().GetScene();
  // Bodies first so that colliders find them when they register.
  for (Rigidbody* body : scene.FindAllOfType<Rigidbody>())
    if (body->IsActiveAndEnabled()) AddRigidbody(*body);
  for (Collider* collider : scene.FindAllOfType<Collider>())
    if (collider->IsActiveAndEnabled()) AddCollider(*collider);
  // Joints come last, when the bodies they link have been registered and ConnectJoint can find
  // both.
  for (CharacterJoint* joint : scene.FindAllOfType<CharacterJoint>())
    if (joint->IsActiveAndEnabled()) AddJoint(*joint);
}

// Each removal shortens its list, which ends the loops. Joints go first because constraints refer
// to bodies, and colliders go before bodies so that RemoveRigidbody has none left to host again.
PhysicsWorld::~PhysicsWorld() {
  while (!joints_.empty()) RemoveJoint(*joints_.back());
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveRigidbody(*bodies_.back());
}

PhysicsWorld* PhysicsWorld::Find() { return Runtime::Exists() ? Runtime::Current().GetSystem<PhysicsWorld>() : nullptr; }

// ---- Registration ----

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  collider.serial_ = nextSerial_++;
  collider.shapeDirty_ = true;
  colliders_.push_back(&collider);
  ParentChain(collider, collider.chain_);
  // Must be known before Host, which chooses between an own object and the body's compound by it.
  collider.attached_ = NearestBody(collider);
  Host(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.world_ != this) return;
  contacts_->Forget(collider);
  Unhost(collider);
  std::erase(colliders_, &collider);
  collider.world_ = nullptr;
  collider.attached_ = nullptr;
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  body.compound_ = std::make_unique<btCompoundShape>();
  body.compoundStamp_ = NextStamp();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.compound_.get());
  body.body_ = std::make_unique<btRigidBody>(info);
  body.body_->setUserPointer(&body);
  body.body_->setUserIndex(physics::kBodyHosted);
  const Pose pose = WorldPose(body.GetTransform());
  body.body_->setWorldTransform(pose.ToBt());
  body.body_->setInterpolationWorldTransform(pose.ToBt());
  // Set before RehostSubtree below, because UpdateCompound measures the children's places from
  // this pose.
  body.lastPosition_ = pose.position;
  body.lastRotation_ = pose.rotation;
  body.ApplyBodySettings();
  bullet_->AddBody(*body.body_, !body.isKinematic_);
  // RemoveRigidbody saves these velocities, so a dynamic body that leaves and comes back continues
  // as it was moving.
  if (!body.isKinematic_) {
    body.body_->setLinearVelocity(physics::ToBt(body.velocity_));
    body.body_->setAngularVelocity(physics::ToBt(body.angularVelocity_));
  }
  bodies_.push_back(&body);
  // Colliders on or below this object may have been static, or attached to a body further up, and
  // now have a nearer one.
  RehostSubtree(body);
  // A joint may have been waiting for this body to appear.
  for (CharacterJoint* joint : joints_)
    if (!joint->constraint_) ConnectJoint(*joint);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) {
  if (body.world_ != this) return;
  contacts_->Forget(body);
  // Constraints point at the Bullet body destroyed below, so they have to go first. The joints
  // stay listed and may connect again later.
  DisconnectJointsOf(body);
  body.velocity_ = physics::ToGlm(body.body_->getLinearVelocity());
  body.angularVelocity_ = physics::ToGlm(body.body_->getAngularVelocity());
  // Colliders hosted by or attached to it move to their next body, or become static.
  std::vector<Collider*> affected;
  // A trigger on the body is attached but has an object of its own, hence both tests.
  for (Collider* c : colliders_)
    if (c->host_ == &body || c->attached_ == &body) affected.push_back(c);
  // Unhosting edits the compound, so it has to happen while the compound and the Bullet body still
  // exist.
  for (Collider* c : affected) Unhost(*c);
  bullet_->world.removeRigidBody(body.body_.get());
  std::erase(bodies_, &body);
  body.body_.reset();
  body.compound_.reset();
  body.world_ = nullptr;
  // `world_` is null by now, so NearestBody passes this body by and finds the next one up, if
  // there is one.
  for (Collider* c : affected) {
    c->attached_ = NearestBody(*c);
    ParentChain(*c, c->chain_);
    Host(*c);
  }
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  if (joint.world_) return;
  joint.world_ = this;
  joints_.push_back(&joint);
  // If a body is not registered yet the joint simply stays unconnected. AddRigidbody and each
  // SyncBeforeStep try again.
  ConnectJoint(joint);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  if (joint.world_ != this) return;
  DisconnectJoint(joint);
  std::erase(joints_, &joint);
  joint.world_ = nullptr;
}

// ---- Hosting ----

void PhysicsWorld::Host(Collider& c) {
  // With neither an object nor a host yet, this only makes sure that the shape exists and fits the
  // current scale.
  UpdateShape(c);
  // Triggers get their own object even on a body, which keeps the compound to solid shapes. A
  // solid without a body becomes a static object.
  if (c.isTrigger_ || !c.attached_) {
    c.object_ = std::make_unique<btCollisionObject>();
    c.placed_ = false;
    c.object_->setCollisionShape(c.shape_.get());
    // A new object may reuse an old one's address; the new stamp still tells them apart.
    c.shapeStamp_ = NextStamp();
    c.object_->setUserPointer(&c);
    c.object_->setUserIndex(physics::kColliderHosted);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object_->setCollisionFlags(flags);
    // Placed before it is added, so that its broad-phase box starts in the right place.
    PlaceOwnObject(c);
    bullet_->AddObject(*c.object_, c.isTrigger_);
    return;
  }
  Rigidbody& body = *c.attached_;
  c.host_ = &body;
  DropPairCache(*body.body_);
  // The identity is a placeholder until UpdateCompound below. Both this call and the push_back
  // append, which keeps child and list indices equal.
  body.compound_->addChildShape(btTransform::getIdentity(), c.shape_.get());
  body.compoundStamp_ = NextStamp();
  body.colliders_.push_back(&c);
  UpdateCompound(body);
  body.ApplyBodySettings();
}

// Leaves the collider with neither object nor host, as Host expects, but keeps its shape and
// `attached_`. Does nothing when it is not hosted.
void PhysicsWorld::Unhost(Collider& c) {
  if (c.object_) {
    bullet_->world.removeCollisionObject(c.object_.get());
    c.object_.reset();
  }
  if (Rigidbody* body = c.host_) {
    const auto at = std::find(body->colliders_.begin(), body->colliders_.end(), &c);
    const int index = static_cast<int>(at - body->colliders_.begin());
    DropPairCache(*body->body_);
    // For example, removing index 1 from A B C D leaves A D C, in the compound and in the list.
    body->compound_->removeChildShapeByIndex(index);
    body->compoundStamp_ = NextStamp();
    // The compound moves its last child into the freed slot; the list mirrors it.
    std::swap(body->colliders_[static_cast<std::size_t>(index)], body->colliders_.back());
    body->colliders_.pop_back();
    c.host_ = nullptr;
    body->ApplyBodySettings();
  }
}

// Keeps the attachment and only chooses again between own object and compound, as a changed
// trigger flag requires.
void PhysicsWorld::Rehost(Collider& c) {
  if (c.world_ != this) return;
  Unhost(c);
  Host(c);
}

void PhysicsWorld::RehostSubtree(const Rigidbody& body) {
  for (Collider* c : body.GetSceneObject().GetComponentsInChildren<Collider>()) {
    if (c->world_ != this) continue;
    Rigidbody* attached = NearestBody(*c);
    // Colliders under a nearer body end up here and are left alone.
    if (attached == c->attached_) continue;
    Unhost(*c);
    c->attached_ = attached;
    ParentChain(*c, c->chain_);
    Host(*c);
  }
}

void PhysicsWorld::RefreshAttachment(Collider& c) {
  // No parent chain changes without a new hierarchy revision.
  const std::uint64_t revision = SceneObject::HierarchyRevision();
  if (c.chainRevision_ == revision) return;
  c.chainRevision_ = revision;
  // A new revision may come from an unrelated object, so the chain itself is compared before
  // searching for a body. Bodies that come or go leave chains unchanged; RehostSubtree and
  // RemoveRigidbody handle those.
  ParentChain(c, scratchChain_);
  if (scratchChain_ == c.chain_) return;
  c.chain_ = scratchChain_;
  Rigidbody* attached = NearestBody(c);
  if (attached == c.attached_) return;
  Unhost(c);
  c.attached_ = attached;
  Host(c);
}

void PhysicsWorld::UpdateShape(Collider& c) {
  // A lossy scale of (-2, 0, 1) gives (2, 0.000001, 1) here: mirroring is dropped and zero is
  // avoided.
  const Vec3 scale = AbsScale(c.GetTransform());
  if (!c.shapeDirty_ && scale == c.shapeScale_ && c.shape_) return;
  // Cached collision algorithms may point into the old shape.
  if (c.object_) DropPairCache(*c.object_);
  if (c.host_) DropPairCache(*c.host_->body_);
  // Returns the replaced shape, or null when the shape was edited in place or is the first. It has
  // to outlive the object's and compound's pointers to it, which are changed below.
  std::unique_ptr<btCollisionShape> retired = c.RebuildShape(scale);
  // ColliderOf finds a contact's collider through this pointer, so each new shape needs it.
  c.shape_->setUserPointer(&c);
  c.shapeScale_ = scale;
  c.shapeDirty_ = false;
  c.shapeStamp_ = NextStamp();
  if (c.host_) c.host_->compoundStamp_ = NextStamp();
  if (c.object_) {
    c.object_->setCollisionShape(c.shape_.get());
    bullet_->world.updateSingleAabb(c.object_.get());
  }
  if (Rigidbody* body = c.host_) {
    const auto index = static_cast<int>(std::find(body->colliders_.begin(), body->colliders_.end(), &c) - body->colliders_.begin());
    if (retired) {
      // The compound moves its last child into the freed slot; the list mirrors it. The new shape
      // goes last and UpdateCompound places it.
      body->compound_->removeChildShapeByIndex(index);
      std::swap(body->colliders_[static_cast<std::size_t>(index)], body->colliders_.back());
      body->compound_->addChildShape(btTransform::getIdentity(), c.shape_.get());
    } else {
      // Setting the same transform again makes the compound read the child's box anew, since the
      // shape changed under it.
      body->compound_->updateChildTransform(index, body->compound_->getChildTransform(index), true);
    }
    UpdateCompound(*body);
    body->ApplyBodySettings();
  }
  // `retired` goes here, after nothing refers to it.
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
  const Pose pose = ShapePose(c, c.ShapeCenter());
  // Most objects stay put from step to step: an unchanged pose needs no Bullet transform.
  if (c.placed_ && pose.position == c.placedPosition_ && pose.rotation == c.placedRotation_) return;
  // Recorded even if the comparison below finds nothing to move, so that the next step can leave
  // at the test above.
  c.placed_ = true;
  c.placedPosition_ = pose.position;
  c.placedRotation_ = pose.rotation;
  const btTransform t = pose.ToBt();
  if (t == c.object_->getWorldTransform()) return;
  c.object_->setWorldTransform(t);
  c.object_->setInterpolationWorldTransform(t);
  // Nothing looks up a trigger without a body through the broad phase (CollectPairs tests its pairs
  // from its own side), so its box there is left where it was added.
  if (c.object_->getBroadphaseHandle() && (!c.isTrigger_ || c.attached_)) bullet_->world.updateSingleAabb(c.object_.get());
}

void PhysicsWorld::UpdateCompound(Rigidbody& body) {
  // The pose last exchanged with Bullet, which SyncBeforeStep brings up to date before calling
  // this.
  const Pose bodyPose{body.lastPosition_, body.lastRotation_};
  const Quat inverse = glm::inverse(bodyPose.rotation);
  bool changed = false;
  for (std::size_t i = 0; i < body.colliders_.size(); ++i) {
    const Collider& c = *body.colliders_[i];
    const Pose world = ShapePose(c, c.ShapeCenter());
    // With the body at (5, 0, 0) turned 90 degrees about Y and a shape at (7, 0, 0), the offset
    // (2, 0, 0) becomes (0, 0, 2) locally.
    const Pose local{inverse * (world.position - bodyPose.position), glm::normalize(inverse * world.rotation)};
    const int index = static_cast<int>(i);
    // The local pose is recomputed from world poses, so rounding varies as the body moves. The
    // tolerance keeps that from renewing the stamp and discarding kept trigger answers.
    if (Pose::FromBt(body.compound_->getChildTransform(index)).NearlyEquals(local)) continue;
    // The false puts off the compound's box, which is recalculated once after the loop.
    body.compound_->updateChildTransform(index, local.ToBt(), false);
    changed = true;
  }
  if (!changed) return;
  body.compound_->recalculateLocalAabb();
  body.compoundStamp_ = NextStamp();
}

// Clears the cached algorithms of the object's pairs but keeps the pairs. An object not yet in the
// broad phase has no proxy and nothing to clear.
void PhysicsWorld::DropPairCache(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
    bullet_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bullet_->dispatcher);
}

// ---- Joints ----

void PhysicsWorld::ConnectJoint(CharacterJoint& joint) {
  if (joint.constraint_ || !joint.IsActiveAndEnabled()) return;
  Rigidbody* a = nullptr;
  for (Rigidbody* body : joint.GetSceneObject().GetComponents<Rigidbody>())
    if (body->world_ == this) a = body;
  Rigidbody* b = joint.connectedBody.Get();
  // A null `b` ties the joint to the world, whereas a named body that is not registered here makes
  // it wait.
  if (!a || (b && b->world_ != this) || a == b) return;
  joint.constraint_ = joint.MakeConstraint(*a->body_, b ? b->body_.get() : nullptr);
  // Remembers what the constraint was made from, for SyncBeforeStep to compare and
  // DisconnectJointsOf to search.
  joint.built_ = joint.Current(a);
  // The true turns off collisions between the linked bodies; checkCollideWith then also keeps them
  // out of the collected pairs.
  bullet_->world.addConstraint(joint.constraint_.get(), true);
  a->body_->activate(true);
  if (b) b->body_->activate(true);
}

void PhysicsWorld::DisconnectJoint(CharacterJoint& joint) {
  if (!joint.constraint_) return;
  bullet_->world.removeConstraint(joint.constraint_.get());
  joint.constraint_.reset();
  joint.built_ = {};
}

void PhysicsWorld::DisconnectJointsOf(const Rigidbody& body) {
  for (CharacterJoint* joint : joints_)
    if (joint->built_.bodyA == &body || joint->built_.bodyB == &body) DisconnectJoint(*joint);
}

// ---- The step ----

void PhysicsWorld::SyncBeforeStep() {
  // Attachments and shapes are settled first, because the body loop places the children each
  // compound has by then.
  for (Collider* c : colliders_) {
    RefreshAttachment(*c);
    UpdateShape(*c);
  }
  for (Rigidbody* body : bodies_) {
    const Pose now = WorldPose(body->GetTransform());
    const Pose last{body->lastPosition_, body->lastRotation_};
    if (!now.NearlyEquals(last)) {
      // A kinematic body keeps its old interpolation transform, and Bullet derives its velocity
      // from the difference.
      body->body_->setWorldTransform(now.ToBt());
      // A dynamic body moved by the game is teleported, not swept.
      if (!body->isKinematic_) {
        body->body_->setInterpolationWorldTransform(now.ToBt());
        body->body_->activate(true);
      }
      body->lastPosition_ = now.position;
      body->lastRotation_ = now.rotation;
    }
    UpdateCompound(*body);
    // Read before the solver changes it, for AddPair to report the velocity from before the
    // impact.
    body->velocityBeforeStep_ = physics::ToGlm(body->body_->getLinearVelocity());
  }
  // Triggers wait for PlaceTriggers, which puts them where the step has left their objects.
  for (Collider* c : colliders_)
    if (c->object_ && !c->isTrigger_) PlaceOwnObject(*c);
  for (CharacterJoint* joint : joints_) {
    // Changed settings or bodies drop the constraint, and ConnectJoint builds it anew. It returns
    // at once for a joint still connected.
    if (joint->constraint_ && joint->Current(joint->built_.bodyA) != joint->built_) DisconnectJoint(*joint);
    ConnectJoint(*joint);
  }
}

void PhysicsWorld::WriteBackDynamicBodies() {
  std::vector<std::pair<int, Rigidbody*>> dynamic;
  for (Rigidbody* body : bodies_)
    if (!body->isKinematic_) dynamic.emplace_back(Depth(body->GetTransform()), body);
  // Parents first: writing a parent moves its children, which are written after it.
  std::stable_sort(dynamic.begin(), dynamic.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, body] : dynamic) {
    const Pose pose = Pose::FromBt(body->body_->getWorldTransform());
    body->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  }
  // Read back only after all writes, since a transform may return slightly different values than
  // it was given. Otherwise the next SyncBeforeStep could take the difference for a move by the
  // game.
  for (auto& [depth, body] : dynamic) {
    const Pose now = WorldPose(body->GetTransform());
    body->lastPosition_ = now.position;
    body->lastRotation_ = now.rotation;
  }
}

void PhysicsWorld::PlaceTriggers() {
  for (Collider* c : colliders_)
    if (c->object_ && c->isTrigger_) PlaceOwnObject(*c);
  // The step left dynamic bodies' broad-phase boxes where they started it.
  for (Rigidbody* body : bodies_)
    if (!body->isKinematic_ && body->body_->isActive()) bullet_->world.updateSingleAabb(body->body_.get());
}

void PhysicsWorld::PhysicsStep(float step) {
  SyncBeforeStep();
  // Zero substeps makes Bullet advance once by exactly `step`, without splitting or saving up
  // time.
  bullet_->world.stepSimulation(step, 0, step);
  WriteBackDynamicBodies();
  PlaceTriggers();
  // Pairs are found from the final poses, so this follows the write-back and the trigger
  // placement. Dispatch comes after the lists have been walked.
  CollectPairs();
  contacts_->Dispatch();
}

}  // namespace engine
