#pragma once
// The authored scene: every object, component, template and designer value of the game.
namespace engine {
class Scene;
}

namespace scene {

void DefineLayers();
void BuildGameScene(engine::Scene& scene);

}  // namespace scene
