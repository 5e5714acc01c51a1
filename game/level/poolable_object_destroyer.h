#pragma once
// A trigger volume behind the character: an obstacle lane that leaves it takes its whole group
// down with it. The shadow figure is rescued from a passed group first.
#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class PoolableObjectDestroyer : public engine::Component {
 public:
  void OnTriggerLeave(engine::Collider& other) override;
  void OnCollisionEnd(const engine::Collision& collision) override;

 private:
  void OnLeft(engine::SceneObject& leaving);
};
