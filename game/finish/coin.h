#pragma once
// A collectable coin: the player's character picks it up unless it has just struck a wall.
#include "engine/core/component.h"

class Coin : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
