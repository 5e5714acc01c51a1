#pragma once
// The game's keeper of named pools and of the level's pieces. The framework's pooled objects and
// spawners reach it through Current() without knowing which game component it is (the game's level
// manager registers itself as the one).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace QuarnelEngine::Scripts::Pooling {

class ObjectPool;

// What a spawner asks the level for. Any other value (0 for instance) is served too: see GetFromPool.
enum class LevelManagerObjectType { Roads = 1, Obstacles = 2 };

class PoolRegistry {
 public:
  // The pool for the object's name (or for `poolName` when one is given, even an empty one),
  // made with the object as its template the first time the name is asked for.
  virtual std::shared_ptr<ObjectPool> GetOrAddPool(engine::SceneObject& object, std::optional<std::string> poolName) = 0;
  // The next piece of the level, or null when there is nothing to hand out.
  virtual engine::SceneObject* GetFromPool(LevelManagerObjectType objectType) = 0;

  // The registered registry while its component lives, else null.
  static PoolRegistry* Current();

 protected:
  ~PoolRegistry() = default;
  static void MakeCurrent(engine::Component& owner, PoolRegistry& registry);
};

}  // namespace QuarnelEngine::Scripts::Pooling
