/*
 * Builds UI objects and paints small textures in code. Element makes an object with its rectangle,
 * and Label puts a text on an Element. The two sprite functions choose a colour for each pixel by
 * its distance from the centre, then call Apply once after the last pixel.
 */
#include "game/scene/ui_elements.h"

#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace scene {

engine::SceneObject* Element(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  auto* object = s.CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::ui::UiRect>();
  // With both anchors on one point the rectangle does not stretch with its parent, so `size` is
  // its full extent.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->position = position;
  rect->size = size;
  return object;
}

std::shared_ptr<engine::Texture2D> FlatSprite(const engine::Color& color, bool round) {
  constexpr int kSize = 32;
  auto sprite = std::make_shared<engine::Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Half a pixel is added to measure from pixel centres: x runs from -15.5 to 15.5, which
      // keeps the disc symmetric.
      const engine::Vec2 offset(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
      const bool inside = !round || glm::length(offset) <= kSize / 2.0f;
      sprite->SetPixel(x, y, inside ? color : engine::Color(0));
    }
  }
  sprite->Apply();
  return sprite;
}

std::shared_ptr<engine::Texture2D> RingSprite(float thickness) {
  constexpr int kSize = 64;
  constexpr float kRadius = kSize / 2.0f;
  constexpr float kInsideAlpha = 0.35f;
  // A dark rim outside the ring keeps it readable on any colour of wall.
  constexpr float kRim = 0.12f;
  auto sprite = std::make_shared<engine::Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float from = glm::length(engine::Vec2(x + 0.5f - kRadius, y + 0.5f - kRadius));
      const bool rim = from > kRadius * (1 - kRim);
      // For a thickness of 0.2 the bands are: faint disc below 21.76, full ring up to 28.16, dark
      // rim up to 32, nothing beyond. The rim lies outside the given thickness and does not eat
      // into it.
      const float alpha = from > kRadius ? 0.0f : from >= kRadius * (1 - kRim - thickness) ? 1.0f : kInsideAlpha;
      // Rim pixels past the radius have alpha 0, so the corners stay transparent even though `rim`
      // is true there.
      sprite->SetPixel(x, y, rim ? engine::Color(0, 0, 0, alpha * 0.7f) : engine::Color(1, 1, 1, alpha));
    }
  }
  sprite->Apply();
  return sprite;
}

engine::ui::Text* Label(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize) {
  auto* text = Element(s, name, parent, anchor, position, size)->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  return text;
}

}  // namespace scene
