#pragma once
// The player's figure dancing each dance in turn before a wall, with the shadow figure's
// silhouette on the wall's face. Space drops the figure as a ragdoll and stands it up again; N
// goes on to the next dance. Chosen on the command line with --demo dance.
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace demo {

namespace dance {
inline constexpr engine::Vec3 kCameraPosition{0, 3.2f, -5.5f};
inline constexpr engine::Vec3 kCameraTarget{0, 1.2f, 5};
// The wall's face, behind the figure as the camera sees it.
inline constexpr float kWallZ = 5;
inline constexpr float kSecondsPerDance = 6;
inline constexpr engine::Color kSkyColor{0.49f, 0.71f, 0.92f, 1};
inline constexpr engine::Color kFaceColor{0.85f, 0.35f, 0.3f, 1};
inline constexpr engine::Color kEdgeColor{0.55f, 0.2f, 0.18f, 1};
}  // namespace dance

void BuildDanceDemoScene(engine::Scene& scene);

}  // namespace demo
