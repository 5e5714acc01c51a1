#pragma once
// Shows its coin again, upright, when the bump sensor on its parent turns clear of walls.
#include "engine/core/component.h"
#include "engine/core/object.h"

class BumpController;

class CoinController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _coin;

 protected:
  void OnFrame() override;

 private:
  // Shown on the turn to clear, not on every clear frame: a coin is taken by the character while
  // its sensor is clear, and shown again at once it would be taken again on every frame the two
  // still overlap. A sensor that has never touched a wall counts as clear.
  bool _wasClear = true;
  // The sensor last found on the parent; looked up again when the parent is another object.
  engine::Ref<BumpController> sensor_;
};
