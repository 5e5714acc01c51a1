#pragma once
// The order in which the UI is drawn (and hit, in reverse): canvases by sorting order, then each
// canvas's hierarchy depth first, siblings in their sibling order, a parent before its children.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Graphic;

// Enabled graphics on active objects under a root canvas, in draw order.
std::vector<Graphic*> CollectDrawList(const Scene& scene);
// The last-drawn raycast target whose rectangle holds the screen point, or nullptr.
Graphic* RaycastTopmost(const Scene& scene, const Vec2& screenPoint);

}  // namespace engine::ui
