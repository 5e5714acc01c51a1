#pragma once
// A UI text on the screen canvas, laid out in its object's UiRect. Lines break at "\n".
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_alignment.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // canvas units per line of text
  TextAlignment alignment = TextAlignment::MiddleCenter;
  float lineSpacing = 1;
  // A rim of this colour round every glyph, `outlineWidth` canvas units wide, so that the text
  // reads on whatever is behind it. None while the width is 0 or the colour clear.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
};

}  // namespace engine::ui
