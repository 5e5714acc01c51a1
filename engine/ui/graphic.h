#pragma once
// Something drawn on a canvas inside its object's UiRect: images and texts.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Pointer and touch hits stop at graphics that are raycast targets.
  bool raycastTarget = true;
  // Multiplied into the colour when drawn; buttons use it for their pressed and disabled looks.
  Color tint{1, 1, 1, 1};

  Color DrawColor() const { return color * tint; }
};

}  // namespace engine::ui
