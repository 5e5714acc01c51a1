#pragma once
// Turns its object every frame by a fixed set of angles scaled by a speed, about its own axes.
#include "engine/core/component.h"
#include "engine/core/math.h"

class Rotate : public engine::Component {
 public:
  float speed = 0;
  // Degrees per second at speed 1.
  engine::Vec3 eulerAngles{0};

 protected:
  void OnFrame() override;
};
