/*
 * Asks the scene that owns the object to destroy it.
 */
#include "framework/pooling/die.h"

#include "engine/core/scene.h"

void Die::Destroy() { GetSceneObject().GetScene().Destroy(&GetSceneObject()); }
