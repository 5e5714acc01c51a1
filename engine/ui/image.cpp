/*
 * Cuts an image's rectangle into a three by three grid along its borders, clips the columns to the
 * filled part and pairs each remaining cell with its sprite coordinates. Without borders the outer
 * rows and columns have no extent and drop out, leaving one quad.
 */
#include "engine/ui/image.h"

namespace engine::ui {

// Filling from the right at 0.25 shows 0.75 to 1; from the left, 0 to 0.25.
float Image::VisibleFrom() const {
  if (type != ImageType::Filled || fillOrigin == FillOrigin::Left) return 0;
  return 1 - fillAmount_;
}

float Image::VisibleTo() const {
  if (type != ImageType::Filled || fillOrigin == FillOrigin::Right) return 1;
  return fillAmount_;
}

std::vector<ImageQuad> Image::Layout(const Rect& rect, float scale) const {
  const Vec2 size = rect.Size();
  const bool sliced = sprite && spriteBorder != Vec4(0);
  // Borders in pixels, shrunk together when the rectangle is smaller than they are.
  Vec4 border = sliced ? spriteBorder * scale : Vec4(0);
  // Borders of 30 and 30 in a width of 40 shrink by 40 / 60 to 20 each, and the middle column
  // vanishes. The second test keeps the divisor above zero.
  const float fitX = border.x + border.z > size.x && border.x + border.z > 0 ? size.x / (border.x + border.z) : 1;
  const float fitY = border.y + border.w > size.y && border.y + border.w > 0 ? size.y / (border.y + border.w) : 1;
  border *= Vec4(fitX, fitY, fitX, fitY);
  const Vec2 texels = sprite ? Vec2(sprite->Width(), sprite->Height()) : Vec2(1);
  const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
  const float us[4] = {0, sliced ? spriteBorder.x / texels.x : 0, sliced ? 1 - spriteBorder.z / texels.x : 1, 1};
  const float vs[4] = {0, sliced ? spriteBorder.y / texels.y : 0, sliced ? 1 - spriteBorder.w / texels.y : 1, 1};
  const float visibleMin = rect.min.x + size.x * VisibleFrom(), visibleMax = rect.min.x + size.x * VisibleTo();
  std::vector<ImageQuad> quads;
  for (int i = 0; i < 3; ++i) {
    const float x0 = std::max(xs[i], visibleMin), x1 = std::min(xs[i + 1], visibleMax);
    // Drops empty columns and those wholly outside the fill, so a fill of 0 yields no quads.
    if (x1 <= x0) continue;
    // The sprite coordinates follow a clipped column linearly.
    const float span = xs[i + 1] - xs[i];
    const float u0 = us[i] + (us[i + 1] - us[i]) * (span > 0 ? (x0 - xs[i]) / span : 0);
    const float u1 = us[i] + (us[i + 1] - us[i]) * (span > 0 ? (x1 - xs[i]) / span : 1);
    for (int j = 0; j < 3; ++j) {
      if (ys[j + 1] <= ys[j]) continue;
      quads.push_back({{x0, ys[j]}, {x1, ys[j + 1]}, {u0, vs[j]}, {u1, vs[j + 1]}});
    }
  }
  return quads;
}

}  // namespace engine::ui
