#pragma once
// The obstacle template of a wall: the destructible wall (10 x 10 blocks of 0.4) standing on the
// road with its face toward the camera, its face renderer, the shadow of the frozen pose on the
// face, and the child "DestructableTerrain" whose trigger covers the wall's volume.
#include <string>

#include "engine/core/math.h"
#include "game/player/player_figures.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scene {

namespace wall {
inline constexpr float kBlockSize = 0.4f;
inline constexpr int kResolution = 10;
inline constexpr float kSize = kBlockSize * kResolution;
inline constexpr float kDepth = player::kWallDepth;
// Height of the wall's bottom edge above the road.
inline constexpr float kBottom = -0.4f;
// The silhouette is dark and bluish, so it stands out on the warm faces.
inline constexpr engine::Color kSilhouetteColor{0.07f, 0.06f, 0.2f, 0.9f};
}  // namespace wall

struct WallLook {
  engine::Color face;
  engine::Color edge;
};

// The root stands on the road below the centre of the wall's face; `shadowLayer` is the layer
// whose renderers (the shadow figure) cast onto the face.
engine::SceneObject* BuildWallTemplate(engine::Scene& s, const std::string& name, const WallLook& look, int shadowLayer);

}  // namespace scene
