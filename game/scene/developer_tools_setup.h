#pragma once
// The developer tools, placed in developer mode only: screenshot keys, the system information line and
// a small front-camera preview with its mirror buttons.
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace scene {

// `canvasParent` is an object under the screen canvas.
void BuildDeveloperTools(engine::Scene& scene, engine::Transform* canvasParent);

}  // namespace scene
