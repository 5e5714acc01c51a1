/*
 * Ties an object's activations to its pool.
 */
#include "framework/pooling/poolable_object.h"

#include "framework/pooling/object_pool.h"
#include "framework/pooling/object_size.h"
#include "framework/pooling/pool_registry.h"

namespace QuarnelEngine::Scripts::Pooling {

void PoolableObject::Destroy() {
  if (_objectPool) _objectPool->Free(GetSceneObject());
}

void PoolableObject::OnFirstFrame() {
  if (PoolRegistry* registry = PoolRegistry::Current()) _objectPool = registry->GetOrAddPool(GetSceneObject(), PoolName);
}

void PoolableObject::OnActivate() {
  // With nothing to measure, the previous size stays.
  if (auto size = MeasureSize(GetSceneObject())) _size = *size;
  if (LifeTime > 0) Schedule("Destroy", LifeTime, [this] { Destroy(); });
}

// A timer left from this activation would otherwise return the object early in its next use.
void PoolableObject::OnDeactivate() { CancelAllScheduled(); }

}  // namespace QuarnelEngine::Scripts::Pooling
