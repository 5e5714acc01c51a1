#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/event_receivers.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {
namespace {

constexpr std::size_t kMaxContactsPerPair = 4;

auto Key(const StepPair& p) { return std::make_tuple(p.a->InstanceId(), p.b->InstanceId(), p.trigger); }

void Swap(StepPair& p) {
  std::swap(p.a, p.b);
  std::swap(p.serialA, p.serialB);
  std::swap(p.bodyA, p.bodyB);
  std::swap(p.velocityA, p.velocityB);
  for (ContactPoint& c : p.contacts) {
    c.point += c.normal * c.separation;  // onto the other surface
    c.normal = -c.normal;
  }
}

// Calls the components that hear about one side of a pair. `spare` lends its storage for the list
// of receivers. Components whose type ignores the event are left out, and so are those still to
// have their first frame, as in the per-step pass.
template <class F>
void ForEachReceiver(Collider& self, Rigidbody* body, Component::PhysicsEvent event, std::vector<Component*>& spare, F&& call) {
  for (SceneObject* object : ReceiverObjects(self, body)) {
    if (!object) continue;
    // A handler may add components: the list is taken first.
    std::vector<Component*> receivers = std::move(spare);
    receivers.clear();
    for (const auto& c : object->Components())
      if (c->Handles(event) && c->HasStarted()) receivers.push_back(c.get());
    for (Component* c : receivers) {
      if (c->IsDestroying() || object->IsDestroying()) continue;
      call(*c);
    }
    spare = std::move(receivers);
  }
}

// Whether a delivery of the event would reach anyone on either side. Components start only
// between frames, so what holds when a step's events are made holds while they are delivered.
bool Heard(const StepPair& p, Component::PhysicsEvent event) {
  return AnyReceiver(*p.a, p.bodyA, event, true) || AnyReceiver(*p.b, p.bodyB, event, true);
}

Collision MakeCollision(const StepPair& p) {
  Collision c;
  c.collider = p.b;
  c.rigidbody = p.bodyB;
  c.relativeVelocity = p.velocityA - p.velocityB;
  return c;
}

}  // namespace

void ContactTracker::Add(StepPair pair) {
  if (pair.a->InstanceId() > pair.b->InstanceId()) Swap(pair);
  current_.push_back(std::move(pair));
}

bool ContactTracker::Live(const Collider& collider, std::uint64_t serial) {
  return collider.world_ && collider.serial_ == serial && collider.IsActiveAndEnabled();
}

void ContactTracker::Forget(const Collider& collider) {
  auto involves = [&collider](const StepPair& p) { return p.a == &collider || p.b == &collider; };
  std::erase_if(previous_, involves);
  std::erase_if(current_, involves);
}

void ContactTracker::Forget(const Rigidbody& body) {
  for (auto* pairs : {&previous_, &current_})
    for (StepPair& p : *pairs) {
      if (p.bodyA == &body) p.bodyA = nullptr;
      if (p.bodyB == &body) p.bodyB = nullptr;
    }
}

void ContactTracker::Dispatch() {
  // Merge the pairs found from both sides. The keys are sorted rather than the pairs, which are
  // long to move: the same comparisons put them in the same order, ties included.
  order_.clear();
  for (std::size_t i = 0; i < current_.size(); ++i) order_.push_back({Key(current_[i]), i});
  std::sort(order_.begin(), order_.end(), [](const Sorted& x, const Sorted& y) { return x.key < y.key; });
  std::vector<StepPair>& merged = merged_;
  merged.clear();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    StepPair& p = current_[order_[i].index];
    if (i > 0 && order_[i - 1].key == order_[i].key) {
      auto& contacts = merged.back().contacts;
      contacts.insert(contacts.end(), p.contacts.begin(), p.contacts.end());
    } else {
      merged.push_back(std::move(p));
    }
  }
  current_.clear();
  for (StepPair& p : merged) {
    std::sort(p.contacts.begin(), p.contacts.end(),
              [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
    if (p.contacts.size() > kMaxContactsPerPair) p.contacts.resize(kMaxContactsPerPair);
  }

  // Compare with the previous step; both lists are sorted by key.
  events_.clear();
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < merged.size()) {
    const bool takeOld = j == merged.size() || (i < previous_.size() && Key(previous_[i]) < Key(merged[j]));
    const bool takeNew = i == previous_.size() || (j < merged.size() && Key(merged[j]) < Key(previous_[i]));
    if (takeOld) {
      const StepPair& p = previous_[i++];
      events_.push_back({p.trigger ? Kind::TriggerLeave : Kind::CollisionEnd, p});
      events_.back().pair.contacts.clear();
    } else if (takeNew) {
      const StepPair& p = merged[j++];
      events_.push_back({p.trigger ? Kind::TriggerEnter : Kind::CollisionBegin, p});
    } else {
      const StepPair& p = merged[j++];
      ++i;
      // Most pairs that stay together have nobody listening for it (limbs of one figure).
      if (p.trigger && Heard(p, Component::kTriggerStayEvent)) events_.push_back({Kind::TriggerStay, p});
    }
  }
  std::swap(previous_, merged);

  // Handlers may disable, destroy or re-trigger colliders: each event checks both sides first.
  std::swap(events_, delivering_);
  events_.clear();
  for (const Event& e : delivering_) Deliver(e);
  delivering_.clear();
}

void ContactTracker::Deliver(const Event& e) {
  StepPair ba = e.pair;
  Swap(ba);
  const StepPair* sides[] = {&e.pair, &ba};
  for (const StepPair* side : sides) {
    const StepPair& p = *side;
    auto live = [&] { return Live(*p.a, p.serialA) && Live(*p.b, p.serialB); };
    if (!live()) return;
    switch (e.kind) {
      case Kind::TriggerEnter:
        ForEachReceiver(*p.a, p.bodyA, Component::kTriggerEnterEvent, receivers_, [&](Component& c) { if (live()) c.OnTriggerEnter(*p.b); });
        break;
      case Kind::TriggerStay:
        ForEachReceiver(*p.a, p.bodyA, Component::kTriggerStayEvent, receivers_, [&](Component& c) { if (live()) c.OnTriggerStay(*p.b); });
        break;
      case Kind::TriggerLeave:
        ForEachReceiver(*p.a, p.bodyA, Component::kTriggerLeaveEvent, receivers_, [&](Component& c) { if (live()) c.OnTriggerLeave(*p.b); });
        break;
      case Kind::CollisionBegin: {
        Collision collision = MakeCollision(p);
        collision.contacts = p.contacts;
        ForEachReceiver(*p.a, p.bodyA, Component::kCollisionBeginEvent, receivers_, [&](Component& c) { if (live()) c.OnCollisionBegin(collision); });
        break;
      }
      case Kind::CollisionEnd: {
        const Collision collision = MakeCollision(p);
        ForEachReceiver(*p.a, p.bodyA, Component::kCollisionEndEvent, receivers_, [&](Component& c) { if (live()) c.OnCollisionEnd(collision); });
        break;
      }
    }
  }
}

}  // namespace engine::physics
