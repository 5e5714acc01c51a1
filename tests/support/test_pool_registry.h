/*
 * Pools are created on first request and kept in a map shared by later requests, keyed by the
 * given name or else the object's own name.
 */
#pragma once
// A pool registry by plain name, standing in for the game's level manager in framework tests.
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "framework/pooling/object_pool.h"
#include "framework/pooling/pool_registry.h"

class TestPoolRegistry : public engine::Component, public QuarnelEngine::Scripts::Pooling::PoolRegistry {
 public:
  using ObjectPool = QuarnelEngine::Scripts::Pooling::ObjectPool;

  std::shared_ptr<ObjectPool> GetOrAddPool(engine::SceneObject& object, std::optional<std::string> poolName) override {
    auto& pool = pools[poolName.value_or(object.GetName())];
    // A new key starts as a null pointer; once filled, later calls with that name get the same
    // pool, whatever object they pass.
    if (!pool) pool = std::make_shared<ObjectPool>(object, initialCount);
    return pool;
  }
  engine::SceneObject* GetFromPool(QuarnelEngine::Scripts::Pooling::LevelManagerObjectType) override { return nullptr; }

  // Read only when a pool is created, so set it before the first request.
  int initialCount = 0;
  std::map<std::string, std::shared_ptr<ObjectPool>> pools;

 protected:
  void OnCreate() override { MakeCurrent(*this, *this); }
};
