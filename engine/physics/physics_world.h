#pragma once
// The physics world of the running engine, on Bullet. Each physics step it
//  1. brings static colliders and kinematic bodies to their transforms (and shapes up to date),
//  2. advances the simulation by the step,
//  3. writes dynamic bodies to their transforms,
//  4. finds this step's overlaps with a contact test per trigger and per dynamic body (a pair
//     counts when Bullet reports a point at or below zero distance; collisions allow a small slop
//     for resting contact; a convex trigger's answer for a pair is kept while neither side has
//     moved or changed shape, and a trigger pair that no component of either side would hear is
//     not tested, so a listener added while the two overlap hears them enter), and
//  5. after all that, delivers the changes as events to every component (enabled or not) of both
//     objects, and of the object carrying the rigid body when the collider sits on a child:
//     trigger enter / stay (each later step) / leave, for pairs with a trigger and a rigid body;
//     collision begin / end, for solid pairs with a dynamic body. Colliders of one body, or of two
//     bodies joined by a CharacterJoint, make no pairs.
// Components reach it with PhysicsWorld::Find(); colliders and bodies register themselves when
// activated and are inert while no world is installed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/math.h"

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;
struct ContactPoint;

namespace physics {
struct BulletWorld;
class ContactTracker;
struct PairScan;
}  // namespace physics

class PhysicsWorld : public EngineSystem {
 public:
  // Adopts the colliders, bodies and joints already active in the current engine's scene.
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's physics world, or null when none is installed.
  static PhysicsWorld* Find();

  void PhysicsStep(float step) override;

  std::size_t ColliderCount() const { return colliders_.size(); }
  std::size_t RigidbodyCount() const { return bodies_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterJoint;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddRigidbody(Rigidbody& body);
  void RemoveRigidbody(Rigidbody& body);
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);

  // Hosting: a trigger or a collider without a body has its own object; a solid collider on a body
  // is a child of the body's compound.
  void Host(Collider& collider);
  void Unhost(Collider& collider);
  void Rehost(Collider& collider);
  void RehostSubtree(const Rigidbody& body);
  void RefreshAttachment(Collider& collider);
  // The nearest registered body on the collider's object or a parent.
  Rigidbody* NearestBody(const Collider& collider) const;
  void UpdateShape(Collider& collider);
  void PlaceOwnObject(Collider& collider);
  void UpdateCompound(Rigidbody& body);
  void DropPairCache(btCollisionObject& object);
  void ConnectJoint(CharacterJoint& joint);
  void DisconnectJoint(CharacterJoint& joint);
  void DisconnectJointsOf(const Rigidbody& body);

  void SyncBeforeStep();
  void WriteBackDynamicBodies();
  void PlaceTriggers();

  // The step's pairs: every trigger and every dynamic body against what it may touch.
  void CollectPairs();
  void FindCarriers();
  void FindLeavesNearTriggersOnBodies();
  void CollectConvexTriggerPairs(Collider& trigger);
  void CollectConcaveTriggerPairs(Collider& trigger);
  void CollectCollisionPairs(Rigidbody& body);
  void AddPair(Collider& mine, Collider& other, bool trigger, const ContactPoint* contact);
  // Which objects may pair (physics_contacts.cpp).
  static bool TestsBroadPhase(const Collider& c);
  static bool PairsWithTriggerOnBody(const btCollisionObject& object);
  static bool TriggerMayPair(const Rigidbody* body, const btCollisionObject& other);
  static bool TestedFromOtherSide(const Collider& trigger, const btCollisionObject& other);
  static bool SolidMayCollide(const Rigidbody& body, const btCollisionObject& other);
  // Whether a component would hear a trigger event of the collider, or of any on the object.
  static bool HearsTriggerEvents(const Collider& c);
  static bool HearsTriggerEvents(const btCollisionObject& object);
  // The stamp of the shape an object holds (a body's compound, a collider's own shape).
  static std::uint64_t ShapeStamp(const btCollisionObject& object);
  std::uint64_t NextStamp() { return nextStamp_++; }

  std::unique_ptr<physics::BulletWorld> bullet_;
  std::unique_ptr<physics::ContactTracker> contacts_;
  std::unique_ptr<physics::PairScan> scan_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<CharacterJoint*> joints_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nextStamp_ = 1;
  std::vector<const void*> scratchChain_;
};

}  // namespace engine
