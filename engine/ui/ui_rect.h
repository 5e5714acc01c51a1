#pragma once
// The rectangle of a UI element, anchored to its parent's rectangle. Under a canvas, sizes and
// offsets are in canvas units, which the canvas scales so that its portrait layout fits any screen.
// The transform's local scale (x and y; x for text) scales the element and its children about its
// pivot, so a scale tween grows or shrinks a UI element.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

// Pixels, y up, origin at the bottom-left of the screen.
struct Rect {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

class UiRect : public Component {
 public:
  // Fractions of the parent's rectangle; equal min and max pin a point, different ones stretch.
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  // The point of this rectangle (fractions of its size) that `position` places.
  Vec2 pivot{0.5f};
  // Offset of the pivot from the anchored point, canvas units.
  Vec2 position{0};
  // Canvas units added to the anchored area's size (the whole size when the anchors pin a point).
  Vec2 size{100, 100};

  Rect ScreenRect() const;
  // Pixels per canvas unit of this element's content (1 outside a canvas), its own scale included.
  float ScaleFactor() const;
  // Moves the element so that its pivot lands on this screen point.
  void SetScreenPosition(const Vec2& pixels);
  // Fills the parent's rectangle.
  void Stretch();
};

}  // namespace engine::ui
