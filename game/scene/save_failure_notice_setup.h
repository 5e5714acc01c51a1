#pragma once
// The notice a player sees when their progress could not be saved: a line near the top of the
// screen, on its own canvas above the rest of the UI.
namespace engine {
class Scene;
}  // namespace engine

namespace scene {

void BuildSaveFailureNotice(engine::Scene& scene);

}  // namespace scene
