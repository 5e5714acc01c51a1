#pragma once
// What a collision event tells the receiving object about the other party.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  Vec3 point{0};        // world position, on the other collider's surface
  Vec3 normal{0, 1, 0};  // unit, pointing from the other collider toward the receiver
  float separation = 0;  // negative while the shapes overlap
};

struct Collision {
  // The other party; valid for the duration of the handler call.
  Collider* collider = nullptr;
  // The body the other collider is attached to, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  // Where the two touch this step; empty in OnCollisionEnd.
  std::vector<ContactPoint> contacts;
  // The receiver's body velocity minus the other's just before the step (a missing body counts as still).
  Vec3 relativeVelocity{0};

  SceneObject& GetSceneObject() const;
};

}  // namespace engine
