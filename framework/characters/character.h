#pragma once
// A playable character: its identity in the roster (key name in upper case, place, price, colour),
// buying it with coins, dying, and its physics contacts handed to overridable hooks.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace QuarnelEngine::Scripts::Characters {

class Character : public engine::Component {
 public:
  int CharacterSequenceNumber = 0;
  std::string CharacterName;  // upper-cased when the component is created
  int Price = 0;              // coins to unlock; 0 is free
  engine::Color CharColor{1, 1, 1, 1};

  // Free, or bought earlier (the data manager's unlocked list holds the name).
  bool IsUnlocked() const;
  // True when unlocked, now or already; false, with nothing spent, when the coins fall short.
  bool Unlock();

  // Deactivates the character's object.
  virtual void Disable();
  // Disable(), then the game is over.
  virtual void Die();

  // The other collider's object of each contact on this character's object.
  virtual void CollisionEnter(engine::SceneObject& /*other*/) {}
  virtual void CollisionExit(engine::SceneObject& /*other*/) {}
  virtual void TriggerEnter(engine::SceneObject& /*other*/) {}
  virtual void TriggerExit(engine::SceneObject& /*other*/) {}

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;
  void OnCollisionBegin(const engine::Collision& collision) override;
  void OnCollisionEnd(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;
};

}  // namespace QuarnelEngine::Scripts::Characters
