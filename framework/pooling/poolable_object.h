#pragma once
// The component of a pooled object: it finds its pool by name on its first frame, measures its
// size on each activation and, with a lifetime, returns itself to the pool when that runs out.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace QuarnelEngine::Scripts::Pooling {

class ObjectPool;

class PoolableObject : public engine::Component {
 public:
  // Seconds after each activation until the object returns itself; 0 or less: until someone returns it.
  float LifeTime = 0;
  // The pool's name; empty is a name of its own, not the object's name.
  std::string PoolName;

  // World size from the object's own collider, else its own renderer, at the last activation
  // (before a spawner scales it).
  const engine::Vec3& Size() const { return _size; }

  // Back to the pool; does nothing before the object has found one.
  virtual void Destroy();

 protected:
  void OnFirstFrame() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Vec3 _size{0};
  std::shared_ptr<ObjectPool> _objectPool;
};

}  // namespace QuarnelEngine::Scripts::Pooling
