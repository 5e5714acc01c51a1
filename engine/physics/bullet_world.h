#pragma once
// The Bullet objects behind a PhysicsWorld, and how objects are filtered in its broad phase.
#include <btBulletDynamicsCommon.h>

namespace engine::physics {

// What a Bullet collision object's user pointer is.
inline constexpr int kColliderHosted = 1;  // a Collider with an object of its own
inline constexpr int kBodyHosted = 2;      // a Rigidbody, whose compound holds its colliders' shapes

// Broad-phase groups. Only pairs with a dynamic body are kept by Bullet itself; triggers pair with
// nothing there and are found with contact tests, which apply the engine's own rules instead.
inline constexpr int kGroupDynamic = 1;
inline constexpr int kGroupFixed = 2;  // static colliders and kinematic bodies
inline constexpr int kGroupTrigger = 4;

struct BulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  BulletWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects and triggers are refreshed by hand when they move; the step keeps to bodies.
    world.setForceUpdateAllAabbs(false);
  }

  // Groups and masks are always given: Bullet's defaults drop kinematic-against-trigger pairs.
  void AddBody(btRigidBody& body, bool dynamic) {
    if (dynamic)
      world.addRigidBody(&body, kGroupDynamic, kGroupDynamic | kGroupFixed);
    else
      world.addRigidBody(&body, kGroupFixed, kGroupDynamic);
  }
  void AddObject(btCollisionObject& object, bool trigger) {
    if (trigger)
      world.addCollisionObject(&object, kGroupTrigger, 0);
    else
      world.addCollisionObject(&object, kGroupFixed, kGroupDynamic);
    object.setActivationState(ISLAND_SLEEPING);
  }
};

}  // namespace engine::physics
