/*
 * Works out which objects hear a collider's physics events, and whether any component on them
 * handles a given event.
 */
#include "engine/physics/event_receivers.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

std::array<SceneObject*, 2> ReceiverObjects(const Collider& self, const Rigidbody* body) {
  std::array<SceneObject*, 2> objects{&self.GetSceneObject(), nullptr};
  // When the body sits on the collider's own object the second slot stays null, so no component is
  // called twice.
  if (body && &body->GetSceneObject() != objects[0]) objects[1] = &body->GetSceneObject();
  return objects;
}

bool AnyReceiver(const Collider& self, const Rigidbody* body, Component::PhysicsEvent events, bool startedOnly) {
  for (const SceneObject* object : ReceiverObjects(self, body))
    if (object)
      for (const auto& c : object->Components())
        if (c->Handles(events) && (!startedOnly || c->HasStarted())) return true;
  return false;
}

}  // namespace engine::physics
