#pragma once
// The level manager as the designers set it: its catalogues (walls in one, two and three lanes,
// weighted by level; road pieces with and without gaps), the walls of a level and the finish line.
#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine
class LevelManager;

namespace scene {

namespace level {
// Walls per level: five walls of about eight to fourteen seconds each.
inline constexpr int kTotalObstacles = 5;
inline constexpr float kWallSpeed = 14;
}  // namespace level

// `finishLine` is the finish line template; the walls are made from `wallShadowLayer` casters.
LevelManager* BuildLevelManager(engine::Scene& s, engine::Transform* managers, engine::SceneObject* finishLine, int wallShadowLayer);

}  // namespace scene
