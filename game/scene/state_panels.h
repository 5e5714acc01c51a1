#pragma once
// The panels of the four game states, each carrying its state: the menu (level, mode switch, start
// control, room for the market), the run's HUD (progress bar, coin counter), the win screen and the
// game-over screen. Each is built inactive under `canvas`; entering its state shows it.
class LoadoutState;
class GameInProgressState;
class WinState;
class GameOverState;
class ScoreManager;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace scene {

// The market goes under the returned state's object; the items sit along the bottom edge.
LoadoutState* BuildLoadoutPanel(engine::Scene& scene, engine::Transform* canvas);
// Wires the coin counter and the landing point of flying coins into `score`.
GameInProgressState* BuildInProgressPanel(engine::Scene& scene, engine::Transform* canvas, ScoreManager& score);
WinState* BuildWinPanel(engine::Scene& scene, engine::Transform* canvas);
GameOverState* BuildGameOverPanel(engine::Scene& scene, engine::Transform* canvas);

}  // namespace scene
