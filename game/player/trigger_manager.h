#pragma once
// On the trigger that marks the character's arrival at a wall: the wall object
// ("DestructableTerrain") entering it with no bump declared is a pass: the perfect text, the pass
// particles half a second later, the dance goes on and the erase bar empties.
#include "engine/core/component.h"
#include "engine/routines/routine.h"

class TriggerManager : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine PassParticles();
};
