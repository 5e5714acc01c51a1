/*
 * Binds to a shared pool on first need and keeps it.
 */
#include "framework/spawner/pool_settings.h"

#include "framework/pooling/pool_registry.h"

namespace QuarnelEngine::Scripts::Spawner {

void PoolSettings::Init() {
  if (!ObjectToPool || _pool) return;
  if (Pooling::PoolRegistry* registry = Pooling::PoolRegistry::Current()) _pool = registry->GetOrAddPool(*ObjectToPool, std::nullopt);
}

engine::SceneObject* PoolSettings::GetFromPool() {
  // While no registry is available the binding fails quietly, and the next request tries again.
  if (!_pool) Init();
  if (!_pool) return nullptr;
  if (_pool->HasFreeInstance() || PoolCanExpand) return _pool->Get();
  return nullptr;
}

}  // namespace QuarnelEngine::Scripts::Spawner
