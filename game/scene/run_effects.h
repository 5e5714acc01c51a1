#pragma once
// What a run shows besides the world: the erase bar with its background (the dig budget spent on
// the current wall), the popping "perfect" text, the burst of particles at a clean pass.
namespace engine {
class Scene;
class Transform;
}  // namespace engine
class DigBudget;
namespace QuarnelEngine::Scripts::Managers {
class GameManager;
}

namespace scene {

// The bar and the text go under `canvas`, the burst under `character`; all are wired into the
// managers.
void BuildRunEffects(engine::Scene& s, engine::Transform* canvas, engine::Transform* character, QuarnelEngine::Scripts::Managers::GameManager& game,
                     DigBudget& budget);

}  // namespace scene
