#pragma once
// Swings its object's local x from where it starts to ToMoveX and back, forever.
#include "engine/core/component.h"
#include "engine/tween/ease.h"

class AutoLooper : public engine::Component {
 public:
  // The local x to swing to.
  float ToMoveX = 200;
  // Seconds of one swing.
  float Duration = 2;
  engine::Ease Ease = engine::kDefaultEase;

 protected:
  void OnFirstFrame() override;
};
