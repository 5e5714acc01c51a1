#pragma once
// The pairs found in one physics step, compared with the previous step's to make the trigger and
// collision events, which are delivered once the whole step is done.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/physics/collision.h"

namespace engine {
class Collider;
class Component;
class Rigidbody;
}

namespace engine::physics {

struct StepPair {
  Collider* a = nullptr;  // a has the smaller instance id
  Collider* b = nullptr;
  std::uint64_t serialA = 0, serialB = 0;
  Rigidbody* bodyA = nullptr;  // attached bodies when found
  Rigidbody* bodyB = nullptr;
  bool trigger = false;
  Vec3 velocityA{0}, velocityB{0};     // the bodies' velocities before the step
  std::vector<ContactPoint> contacts;  // on b's surface, normals pointing from b toward a

};

class ContactTracker {
 public:
  // Adds what one query found, in either order; the same pair found twice is merged.
  void Add(StepPair pair);
  // Compares this step's pairs with the previous step's and delivers enter / stay / leave and
  // begin / end. Handlers may change the world; events of colliders that left it are dropped.
  void Dispatch();
  // The collider left the world: its pairs end without events.
  void Forget(const Collider& collider);
  // The body left the world: pairs keep their colliders but no longer name it.
  void Forget(const Rigidbody& body);

 private:
  enum class Kind { TriggerEnter, TriggerStay, TriggerLeave, CollisionBegin, CollisionEnd };
  struct Event {
    Kind kind;
    StepPair pair;
  };
  // A pair's key (both instance ids, then whether it is a trigger pair) and its place in current_.
  struct Sorted {
    std::tuple<std::uint64_t, std::uint64_t, bool> key;
    std::size_t index;
  };
  static bool Live(const Collider& collider, std::uint64_t serial);
  void Deliver(const Event& event);

  // Kept between steps so that a step allocates next to nothing.
  std::vector<StepPair> current_;
  std::vector<Sorted> order_;
  std::vector<StepPair> merged_;
  std::vector<StepPair> previous_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  std::vector<Component*> receivers_;  // storage lent to each delivery
};

}  // namespace engine::physics
