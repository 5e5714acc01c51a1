#pragma once
// The first run's guide: a drawn hand over the HUD that traces the first wall's silhouette, and the
// hint line of the game-over screen.
namespace engine {
class Scene;
class Transform;
}  // namespace engine
class GameOverState;

namespace scene {

// The hand goes under `canvas` (drawn after the panels built before it), the hint under the
// game-over panel.
void BuildFirstRunGuide(engine::Scene& s, engine::Transform* canvas, GameOverState& gameOver);

}  // namespace scene
