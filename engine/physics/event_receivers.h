#pragma once
// Who hears about one side of a trigger or collision pair: the components of the collider's own
// object, and of the object carrying its rigid body when the collider sits on a child of it.
#include <array>

#include "engine/core/component.h"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::physics {

// The collider's object, then its body's when that is another one (else null).
std::array<SceneObject*, 2> ReceiverObjects(const Collider& self, const Rigidbody* body);

// Whether a component there takes any of `events`; with `startedOnly`, only one that has had its
// first frame, as deliveries reach.
bool AnyReceiver(const Collider& self, const Rigidbody* body, Component::PhysicsEvent events, bool startedOnly);

}  // namespace engine::physics
