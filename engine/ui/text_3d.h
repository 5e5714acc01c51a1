#pragma once
// Text placed in the world: drawn in its object's local x-y plane (read from its -z side, that is by
// a camera looking along +z), centred per alignment on the object's position.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_alignment.h"

namespace engine::ui {

class Text3D : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 1;  // world units per line of text
  TextAlignment alignment = TextAlignment::MiddleCenter;
  float lineSpacing = 1;
  // As on a screen text, in world units.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
};

}  // namespace engine::ui
