#pragma once
// The level's coins: one in the bump figure's head and one in its chest, riding inside each wall
// with the figure, seen through the hole once it is dug and taken by the character as it passes.
namespace engine {
class Scene;
}
class BumpManager;
class LevelManager;

namespace scene {

void BuildCoins(engine::Scene& s, const BumpManager& bump, LevelManager& level);

}  // namespace scene
