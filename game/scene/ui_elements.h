#pragma once
// Small builders for the authored UI: a rectangle pinned to a point of its parent, and a text in one.
#include <memory>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
class Texture2D;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace scene {

// The dark rim of texts that stand on the world, where no plate is behind them.
inline constexpr engine::Color kInk{0.07f, 0.08f, 0.15f, 1};

// Gives a screen or world text a rim `width` wide (canvas or world units).
template <class AnyText>
void Outline(AnyText& text, float width, const engine::Color& color = kInk) {
  text.outlineColor = color;
  text.outlineWidth = width;
}

// Centred on `position` (canvas units) from the anchor point of the parent's rectangle.
engine::SceneObject* Element(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A small sprite of one colour: a square, or a disc. Graphics that a state tints keep their colours in one.
std::shared_ptr<engine::Texture2D> FlatSprite(const engine::Color& color, bool round);
// A white ring, `thickness` a share of its radius, with a dark rim, around a faint disc: tinted,
// it marks a spot.
std::shared_ptr<engine::Texture2D> RingSprite(float thickness);
engine::ui::Text* Label(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize);

}  // namespace scene
