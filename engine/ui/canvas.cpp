/*
 * Derives the scale and the rectangle of a UI root from the current screen size.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace engine::ui {

float Canvas::ScaleFactor() const {
  const float sx = static_cast<float>(Screen::Width()) / std::max(referenceResolution.x, 1.0f);
  const float sy = static_cast<float>(Screen::Height()) / std::max(referenceResolution.y, 1.0f);
  // A 1080x1440 screen with the 540x960 reference gives min(2, 1.5) = 1.5.
  return std::min(sx, sy);
}

Rect Canvas::ScreenRect() const {
  return {Vec2(0), Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
}

}  // namespace engine::ui
