#pragma once
// Something the character picks up by running into it: it leaves an effect and a sound where it
// was taken and goes back to its pool (or, without one, is switched off).
#include <memory>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

namespace QuarnelEngine::Scripts::PickableObjects {

class PickableObject : public engine::Component {
 public:
  // A template cloned where the object is taken; may be absent.
  engine::Ref<engine::SceneObject> PickEffect;
  // Played when taken; without it the sound manager's coin sound plays.
  std::shared_ptr<engine::AudioClip> PickSoundFx;

  void OnTriggerEnter(engine::Collider& other) override;
  // Only an object carrying the character controller takes it.
  virtual void TriggerEnter(engine::SceneObject& collidingObject);
};

}  // namespace QuarnelEngine::Scripts::PickableObjects
