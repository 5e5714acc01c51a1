#pragma once
// Every obstacle prop at work on one stage, on a loop: the button releasing the puncher, a bomb
// with its size that bursts and comes back, thorns, a cube burst, a pick-up taken, the water
// rolling, a follower chasing a leader and a trail replaying the leader's path. Chosen on the
// command line with --demo props.
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace demo {

namespace props {
inline constexpr engine::Vec3 kCameraPosition{0, 7.5f, -3.2f};
inline constexpr engine::Vec3 kCameraLookAt{0, 0, 3.1f};
inline constexpr engine::Color kSkyColor{0.55f, 0.75f, 0.93f, 1};
inline constexpr engine::Color kGroundColor{0.42f, 0.62f, 0.36f, 1};
inline constexpr engine::Vec3 kPunchTrapPosition{2, 0, 6.8f};
inline constexpr engine::Vec3 kBurstPosition{-1.3f, 0, 6.4f};
inline constexpr engine::Vec3 kBombPosition{-1.3f, 0, 4.2f};
inline constexpr engine::Vec3 kThornsPosition{1.2f, 0, 4.2f};
inline constexpr engine::Vec3 kPickUpPosition{1.2f, 0, 1.9f};
inline constexpr engine::Vec3 kTrailCentre{-1.2f, 0.5f, 1.7f};
// Cells of half a unit: the grid is scaled down.
inline constexpr engine::Vec3 kWaterCorner{-3, 0.12f, -2.1f};
inline constexpr float kWaterCellSize = 0.5f;
inline constexpr int kWaterCellsX = 12;
inline constexpr int kWaterCellsZ = 3;
// Seconds of each loop.
inline constexpr float kPunchCycle = 3;
inline constexpr float kBombCycle = 4;
inline constexpr float kBurstCycle = 2.5f;
inline constexpr float kPickUpCycle = 3;
inline constexpr int kFrameRate = 60;
}  // namespace props

void BuildPropsDemoScene(engine::Scene& scene);

}  // namespace demo
