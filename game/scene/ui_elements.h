#pragma once
// Small builders for the authored UI: a rectangle pinned to a point of its parent, and a text in one.
#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace scene {

// Centred on `position` (canvas units) from the anchor point of the parent's rectangle.
engine::SceneObject* Element(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::ui::Text* Label(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize);

}  // namespace scene
