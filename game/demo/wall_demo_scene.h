#pragma once
// A wall standing before the camera, dug with the mouse or a finger, with the erase bar filling
// until the dig budget is spent. Chosen on the command line with --demo wall.
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace demo {

namespace wall {
inline constexpr engine::Vec3 kCameraPosition{0, 2, -7};
// The wall's lower-left corner; its face lies in the plane z = 0.
inline constexpr engine::Vec3 kWallPosition{-2, 0, 0};
inline constexpr float kBlockSize = 0.4f;
inline constexpr int kResolution = 10;
inline constexpr float kDepth = 0.4f;
inline constexpr engine::Color kSkyColor{0.49f, 0.71f, 0.92f, 1};
inline constexpr engine::Color kFaceColor{0.85f, 0.35f, 0.3f, 1};
inline constexpr engine::Color kEdgeColor{0.55f, 0.2f, 0.18f, 1};
inline constexpr float kDigBudget = 75;
}  // namespace wall

// developerMode: the Space key writes the wall's dissolve texture into the data folder.
void BuildWallDemoScene(engine::Scene& scene, bool developerMode);

}  // namespace demo
