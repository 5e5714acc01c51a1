#pragma once
// A multiplier wall of the finish area: shows its multiplier, and ends the run as a win when the
// player's character touches it.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text3D;
}

class FinishWall : public engine::Component {
 public:
  engine::Ref<engine::ui::Text3D> _text;
  float MultiplierCount = 0;

  // "X" and the multiplier with one decimal: X1.4.
  void SetText();
  void OnTriggerEnter(engine::Collider& other) override;
};
