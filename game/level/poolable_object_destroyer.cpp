/*
 * Destroys an obstacle group when a poolable child of it leaves this volume, whether by trigger or
 * collision, after detaching the shadow figure from a parent that is already behind z 0.
 */
#include "game/level/poolable_object_destroyer.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/managers/game_manager.h"
#include "framework/pooling/poolable_object.h"

void PoolableObjectDestroyer::OnTriggerLeave(engine::Collider& other) { OnLeft(other.GetSceneObject()); }

void PoolableObjectDestroyer::OnCollisionEnd(const engine::Collision& collision) { OnLeft(collision.GetSceneObject()); }

void PoolableObjectDestroyer::OnLeft(engine::SceneObject& leaving) {
  using QuarnelEngine::Scripts::Managers::GameManager;
  if (engine::SceneObject* shadow = GameManager::Instance()->ShadowCharacter.Get()) {
    engine::Transform& transform = shadow->GetTransform();
    if (transform.GetParent() && transform.GetParent()->GetPosition().z < 0) transform.SetParent(nullptr);
  }
  // Only the direct parent is destroyed, so a lane has to sit right under its group's root.
  engine::Transform* parent = leaving.GetTransform().GetParent();
  if (!parent || !leaving.GetComponent<QuarnelEngine::Scripts::Pooling::PoolableObject>()) return;
  leaving.GetScene().Destroy(&parent->GetSceneObject());
}
