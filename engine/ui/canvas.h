#pragma once
// The root of a screen UI: it covers the screen, and scales its children's canvas units so that a
// layout made for the reference size keeps its shape (it fits inside the screen at any aspect).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{540, 960};
  // Canvases with a higher order are drawn later (on top).
  int sortingOrder = 0;

  float ScaleFactor() const;
  Rect ScreenRect() const;
};

}  // namespace engine::ui
