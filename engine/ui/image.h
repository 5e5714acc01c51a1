#pragma once
// A UI image: a colour, an optional sprite (nine-sliced when it has borders), and a fill amount that
// shows only the left part (bars).
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillOrigin { Left, Right };

// A piece of an image on the screen and the part of the sprite it shows.
struct ImageQuad {
  Vec2 min{0}, max{0};
  Vec2 uvMin{0}, uvMax{0};
};

class Image : public Graphic {
 public:
  std::shared_ptr<Texture2D> sprite;
  // Sprite texels (left, bottom, right, top) kept unstretched at the corners, one canvas unit each;
  // the middle stretches. Zero: the whole sprite stretches.
  Vec4 spriteBorder{0};
  ImageType type = ImageType::Simple;
  FillOrigin fillOrigin = FillOrigin::Left;
  // Degrees counter-clockwise about the rectangle's centre. Drawn only: hits take the unturned rectangle.
  float rotation = 0;

  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1] (NaN reads 0); it matters for the Filled type only.
  void SetFillAmount(float amount) { fillAmount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }
  // The part of the rectangle drawn, as fractions [x0, x1] of its width.
  float VisibleFrom() const;
  float VisibleTo() const;
  // The quads that draw this image in `rect` (pixels), `scale` pixels per canvas unit.
  std::vector<ImageQuad> Layout(const Rect& rect, float scale) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine::ui
