#pragma once
// Rolls waves over the grid that the SimpleWater on the same object built: each frame every vertex
// of the flat grid is lifted by a travelling sine wave.
#include "engine/core/component.h"

class WaterWaves : public engine::Component {
 public:
  float Amplitude = 0.06f;  // world units up and down
  float Wavelength = 3;     // world units from crest to crest
  float Speed = 1.2f;       // world units per second

 protected:
  void OnFrame() override;
};
