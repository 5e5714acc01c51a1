#pragma once
// The props re-arm their collider each time they are activated (a pooled obstacle comes back with
// whatever its last use left).
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

inline void SetOwnColliderEnabled(engine::Component& prop, bool enabled) {
  if (auto* collider = prop.GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}
