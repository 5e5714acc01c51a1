/*
 * Flattens the canvas hierarchies into one list of graphics, which drawing reads forwards and hit
 * testing backwards. Each call walks the scene afresh, so nothing is cached between them.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {
namespace {

void Collect(const Transform& node, std::vector<Graphic*>& out) {
  const SceneObject& object = node.GetSceneObject();
  // Returning here leaves out the whole subtree; a disabled graphic below loses only itself, and
  // its children are still visited.
  if (!object.IsActiveSelf() || object.IsDestroying()) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->IsEnabled()) out.push_back(g);
  for (const Transform* child : node.Children()) Collect(*child, out);
}

bool HasCanvasAbove(const Canvas& canvas) {
  // Starts at the parent, so the canvas does not find itself. A nested canvas is reached through
  // its root's walk; as a root too it would be listed twice.
  for (const Transform* t = canvas.GetTransform().GetParent(); t; t = t->GetParent())
    if (t->GetSceneObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<Graphic*> CollectDrawList(const Scene& scene) {
  std::vector<Canvas*> roots;
  for (Canvas* c : scene.FindAllOfType<Canvas>())
    if (c->IsEnabled() && !HasCanvasAbove(*c)) roots.push_back(c);
  // Stable, so canvases of equal order keep the sequence in which the scene returned them.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> list;
  for (const Canvas* c : roots) Collect(c->GetTransform(), list);
  return list;
}

Graphic* RaycastTopmost(const Scene& scene, const Vec2& screenPoint) {
  const std::vector<Graphic*> list = CollectDrawList(scene);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!(*it)->raycastTarget) continue;
    const UiRect* rect = (*it)->GetComponent<UiRect>();
    if (rect && rect->ScreenRect().Contains(screenPoint)) return *it;
  }
  return nullptr;
}

}  // namespace engine::ui
