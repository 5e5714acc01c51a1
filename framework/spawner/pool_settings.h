#pragma once
// One pool a spawner draws from: its template, and whether the pool may grow beyond what is free.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "framework/pooling/object_pool.h"

namespace QuarnelEngine::Scripts::Spawner {

struct PoolSettings {
  engine::Ref<engine::SceneObject> ObjectToPool;
  // Declared for the designers; pools are pre-filled with the level manager's count instead.
  int InitialSize = 1;
  bool PoolCanExpand = true;

  const std::shared_ptr<Pooling::ObjectPool>& Pool() const { return _pool; }
  // Binds to the registry's pool for the template (shared with every other user of that name).
  void Init();
  // A free instance, or a new one when the pool may grow; null otherwise or without a template.
  engine::SceneObject* GetFromPool();

 private:
  std::shared_ptr<Pooling::ObjectPool> _pool;
};

}  // namespace QuarnelEngine::Scripts::Spawner
