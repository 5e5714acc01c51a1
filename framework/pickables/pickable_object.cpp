/*
 * Reacts to a trigger contact with the character: the effect is cloned at the object's position
 * and rotation, a sound is played, and only then is the object taken out of play.
 */
#include "framework/pickables/pickable_object.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "framework/characters/character_controller.h"
#include "framework/managers/sound_manager.h"
#include "framework/pooling/poolable_object.h"

namespace QuarnelEngine::Scripts::PickableObjects {

void PickableObject::OnTriggerEnter(engine::Collider& other) { TriggerEnter(other.GetSceneObject()); }

void PickableObject::TriggerEnter(engine::SceneObject& collidingObject) {
  if (!collidingObject.GetComponent<Characters::CharacterController>()) return;
  engine::Scene& scene = GetSceneObject().GetScene();
  const engine::Transform& t = GetTransform();
  if (const engine::SceneObject* effect = PickEffect.Get()) scene.Instantiate(*effect, t.GetPosition(), t.GetRotation());
  // Only a sound manager the scene already has: a pick-up does not make one.
  if (auto* sounds = scene.FindFirstOfType<Managers::SoundManager>()) {
    // A clip of its own goes through the uncapped overload; the coin sound is one shared record,
    // so quick pick-ups count against its cap and get quieter.
    if (PickSoundFx)
      sounds->PlaySound(PickSoundFx);
    else if (sounds->Coin && sounds->Coin->Clip)
      sounds->PlaySound(sounds->Coin, false, true, 1);
  }
  // This Destroy gives the object back to its pool for reuse.
  if (auto* poolable = GetComponent<Pooling::PoolableObject>())
    poolable->Destroy();
  else
    GetSceneObject().SetActive(false);
}

}  // namespace QuarnelEngine::Scripts::PickableObjects
