#pragma once
// The authored scene: every object, component, template and designer value of the game.
namespace engine {
class Scene;
}

namespace scene {

// Developer mode adds the developer tools (screenshot keys, system information, camera preview).
void BuildGameScene(engine::Scene& scene, bool developerTools = false);

}  // namespace scene
