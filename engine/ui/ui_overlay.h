#pragma once
// What the UI hands the renderer each frame: the 3D texts that the main camera's culling mask shows,
// and the canvases' images and texts in draw order, as plain quads.
#include "engine/render/overlay.h"

namespace engine {
class Scene;
}

namespace engine::ui {

Overlay CollectOverlay(const Scene& scene);

}  // namespace engine::ui
