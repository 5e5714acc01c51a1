#pragma once
// The finish line of every level: a banner across the road that rises as it comes into view, a pile
// of blocks in the character's lane that bursts when the character reaches it, and beyond it the
// finish area with its labelled multiplier walls and coloured score planes.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scene {

namespace finish {
// Faster than the walls: nothing is left to dig once the line is out.
inline constexpr float kApproachSpeed = 60;
inline constexpr int kBlockRows = 4;
inline constexpr int kBlockColumns = 3;
inline constexpr float kBlockSize = 0.5f;
inline constexpr int kMultiplierWalls = 6;
}  // namespace finish

// The game manager's palette: one colour for each of its Numbers, from cool to hot.
std::vector<engine::Color> ScorePalette();

engine::SceneObject* BuildFinishLineTemplate(engine::Scene& s);

}  // namespace scene
