#pragma once
// A stack of inactive, parentless instances of one template, handed out and taken back so that a
// run does not create and destroy scene objects while it plays. Pools live for the life of the app.
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace QuarnelEngine::Scripts::Pooling {

class ObjectPool {
 public:
  // Pre-fills the pool with `initialSize` clones of the template (a stored template or a live object).
  ObjectPool(engine::SceneObject& objectToPool, int initialSize);

  // Last returned, first handed out. Every entry is inactive and has no parent.
  std::vector<engine::Ref<engine::SceneObject>> FreeInstances;
  engine::Ref<engine::SceneObject> ObjectToPool;

  // Activates a free instance (or a new clone when none is free) and places it; its parent and
  // scale stay as they are. Null only when nothing is free and the template has been destroyed.
  engine::SceneObject* Get();
  engine::SceneObject* Get(const engine::Vec3& position);
  engine::SceneObject* Get(const engine::Vec3& position, const engine::Quat& rotation);
  bool HasFreeInstance() const;

  // Takes any object back, also one this pool never handed out; a second return does nothing.
  // An emptied group root (named "...Root..." and carrying Die) is destroyed.
  void Free(engine::SceneObject& obj);
  // Takes back every instance handed out so far that still exists.
  void FreeAll();

 private:
  engine::SceneObject* Clone() const;
  bool IsFree(const engine::SceneObject& obj) const;

  // Every instance handed out since the pool was made, in the order first handed out. Each one is
  // recorded once, so the list is bounded by the pool's size rather than by the number of Gets.
  std::vector<engine::Ref<engine::SceneObject>> _instances;
  std::unordered_set<std::uint64_t> _recorded;
};

}  // namespace QuarnelEngine::Scripts::Pooling
