/*
 * Each activation schedules a delayed Destroy of the whole object, not just of this component.
 */
#include "game/props/destroy_after.h"

#include "engine/core/scene.h"

void DestroyAfter::OnActivate() {
  Schedule("DestroyAfter", Seconds, [this] { GetSceneObject().GetScene().Destroy(&GetSceneObject()); });
}
