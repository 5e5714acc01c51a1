#pragma once
// The sound manager's scene object: its three audio sources and the generated sounds.
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace scene {

void BuildSoundManager(engine::Scene& scene, engine::Transform* parent);

}  // namespace scene
