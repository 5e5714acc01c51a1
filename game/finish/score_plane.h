#pragma once
// A coloured plane of the finish area, labelled with a multiplier; its colour is the game manager's
// colour for its line number. It reacts to nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class ScorePlane : public engine::Component {
 public:
  int LineNumber = 2;
  int Multiplier = 2;
  // Copies of the game manager's palette: _colors[i] is the colour of line number _numbers[i].
  std::vector<engine::Color> _colors;
  std::vector<int> _numbers;

 protected:
  void OnCreate() override;
};
