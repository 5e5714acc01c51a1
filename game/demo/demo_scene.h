#pragma once
// The window's demo objects, shown beside the game's managers until the game scene draws its own
// world: a lit spinning cube, a panel whose dissolve texture has a hole dug by the brush, a flat
// shadow on that panel, a particle fountain, a title, a bar that fills over 300 frames and a button that counts clicks.
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace demo {

namespace render {
inline constexpr engine::Vec3 kCameraPosition{0, 1, -6};
inline constexpr engine::Vec3 kCubePosition{0, 1.8f, 0};
inline constexpr engine::Color kCubeColor{1, 0.55f, 0.15f, 1};
inline constexpr engine::Vec3 kPanelCentre{0, -0.6f, 0};
inline constexpr engine::Vec2 kPanelSize{2.4f, 1.2f};
inline constexpr engine::Color kPanelColor{0.2f, 0.75f, 0.3f, 1};
inline constexpr float kHoleHalfSize = 0.3f;  // a square around the panel's centre
// In front of the panel, seen only as its shadow there.
inline constexpr engine::Vec3 kShadowCasterOffset{0.7f, 0.35f, -1};
inline constexpr engine::Vec3 kLightDirection{0.2f, -0.4f, 1};
inline constexpr engine::Vec3 kFountainPosition{-1.6f, 0.6f, 0};
inline constexpr int kBarFillFrames = 300;
inline constexpr engine::Color kBarFillColor{0.95f, 0.8f, 0.1f, 1};
inline constexpr engine::Color kBarBackColor{0.15f, 0.15f, 0.2f, 1};
}  // namespace render

void BuildDemoScene(engine::Scene& scene);

}  // namespace demo
