#pragma once
// The world the runs play in: the main camera with the run and win virtual cameras, the sun, the
// sky, the world's bend, and the road under the character. The numbers here are the scene's tuning.
#include "engine/core/math.h"

namespace engine {
class Scene;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace scene {

namespace world {
// Three lanes, one wall wide each, a little apart so a wall in one lane leaves its neighbour free.
inline constexpr float kLaneSpace = 4.4f;
inline constexpr float kRoadWidth = 3 * kLaneSpace + 1.2f;
inline constexpr float kRoadPieceLength = 8.0f;
inline constexpr float kRoadThickness = 0.4f;
// From the character's object (which stands 0.722 above its feet): behind and above it, looking
// along +z and slightly down at the approaching walls.
inline constexpr engine::Vec3 kRunCameraOffset{0, 3.7f, -8.0f};
inline constexpr float kRunCameraPitch = 12.0f;
inline constexpr float kRunCameraFieldOfView = 55.0f;
// Nearer, in front of the character, which turns round at the finish to face the camera.
inline constexpr engine::Vec3 kWinCameraOffset{0, 1.9f, -5.0f};
inline constexpr float kWinCameraPitch = 10.0f;
inline constexpr int kRunCameraPriority = 10;
inline constexpr engine::Vec3 kSunDirection{0.35f, -0.8f, 0.55f};
inline constexpr engine::Color kSkyColor{0.55f, 0.78f, 0.96f, 1};
inline constexpr engine::Color kRoadColor{0.42f, 0.45f, 0.52f, 1};
inline constexpr engine::Color kLaneLineColor{0.93f, 0.93f, 0.88f, 1};
inline constexpr engine::Color kVergeColor{0.45f, 0.75f, 0.38f, 1};
// The world bends down with distance; small, so a wall being dug stands where the finger lands.
inline constexpr float kCurveStrength = 0.0008f;
}  // namespace world

struct WorldCameras {
  engine::VirtualCamera* run = nullptr;
  engine::VirtualCamera* win = nullptr;
};

// The main camera starts at the run camera's pose, so the touch clipper, which reads the camera's
// depth when it is created, digs at the depth the runs are seen from. `character` is followed by
// both virtual cameras; it may be null until the character exists.
WorldCameras BuildWorld(engine::Scene& s, engine::Transform* character);
// The flat ground beside the road, which does not move.
void BuildVerges(engine::Scene& s);

}  // namespace scene
