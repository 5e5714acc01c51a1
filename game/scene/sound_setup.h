#pragma once
// The sound manager's scene object with its three audio sources and the generated sounds, the run's
// effects, and the sound controls of the menu.
#include <memory>

namespace engine {
class AudioClip;
class Scene;
class Transform;
}  // namespace engine
namespace QuarnelEngine::Scripts::Managers {
struct Sound;
}

namespace scene {

// A sound record of the clip, none of its copies playing.
std::shared_ptr<QuarnelEngine::Scripts::Managers::Sound> MakeSound(const std::shared_ptr<engine::AudioClip>& clip);
void BuildSoundManager(engine::Scene& scene, engine::Transform* parent);
// The music and effects switches, in the top left corner of `panel`.
void BuildSoundSwitches(engine::Scene& scene, engine::Transform* panel);
// Every button under `canvas`, shown or not, clicks audibly.
void AddClickSounds(engine::Transform& canvas);

}  // namespace scene
