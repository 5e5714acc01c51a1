#include "game/scene/ui_elements.h"

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace scene {

engine::SceneObject* Element(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  auto* object = s.CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::ui::UiRect>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->position = position;
  rect->size = size;
  return object;
}

engine::ui::Text* Label(engine::Scene& s, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize) {
  auto* text = Element(s, name, parent, anchor, position, size)->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  return text;
}

}  // namespace scene
