#pragma once
// A UI image: a colour, an optional sprite, and a fill amount that shows only the left part (bars).
#include <algorithm>
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillOrigin { Left, Right };

class Image : public Graphic {
 public:
  std::shared_ptr<Texture2D> sprite;
  ImageType type = ImageType::Simple;
  FillOrigin fillOrigin = FillOrigin::Left;

  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1] (NaN reads 0); it matters for the Filled type only.
  void SetFillAmount(float amount) { fillAmount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }
  // The part of the rectangle drawn, as fractions [x0, x1] of its width.
  float VisibleFrom() const;
  float VisibleTo() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine::ui
