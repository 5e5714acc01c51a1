#pragma once
// Rolls waves over the grid that the SimpleWater on the same object built: each frame every vertex
// of the flat grid is lifted by a travelling sine wave. Strips of one grid size under the same waves
// show one surface: the SimpleWater (and its mesh filter) is given the mesh they share. Waves are for
// the eye only: while no one sees the frames the grid stays flat.
#include "engine/core/component.h"
#include "engine/core/object.h"

class SimpleWater;

class WaterWaves : public engine::Component {
 public:
  float Amplitude = 0.06f;  // world units up and down
  float Wavelength = 3;     // world units from crest to crest
  float Speed = 1.2f;       // world units per second

 protected:
  void OnFrame() override;

 private:
  engine::Ref<SimpleWater> water_;  // the grid on this object, looked up while there is none
};
