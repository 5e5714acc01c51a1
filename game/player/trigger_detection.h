#pragma once
// On a limb trigger of the visible character: a wall edge ("EdgeVisual") entering it is a bump
// (slam text, ragdoll, game over a second later); the wall object ("DestructableTerrain") entering
// it is counted. Names are compared exactly.
#include "engine/core/component.h"

class TriggerDetection : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
