#pragma once
// A UI text on the screen canvas.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 32;
};

}  // namespace engine::ui
