/*
 * Hands out instances from the back of a free stack and clones the template when the stack runs
 * dry. An instance is recorded when first handed out, which lets FreeAll find it later wherever it
 * is. Returning detaches and deactivates the object before stacking it, and may remove the group
 * it leaves empty.
 */
#include "framework/pooling/object_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/pooling/die.h"

namespace QuarnelEngine::Scripts::Pooling {

ObjectPool::ObjectPool(engine::SceneObject& objectToPool, int initialSize) : ObjectToPool(&objectToPool) {
  // A negative size is clamped, since converted to an unsigned size it would ask for an enormous
  // reserve.
  FreeInstances.reserve(static_cast<std::size_t>(std::max(initialSize, 0)));
  for (int i = 0; i < initialSize; ++i) {
    engine::SceneObject* clone = Clone();
    clone->SetActive(false);
    FreeInstances.emplace_back(clone);
  }
}

engine::SceneObject* ObjectPool::Clone() const {
  engine::SceneObject& source = *ObjectToPool;
  return source.GetScene().Instantiate(source);
}

engine::SceneObject* ObjectPool::Get() { return Get(engine::Vec3(0)); }

engine::SceneObject* ObjectPool::Get(const engine::Vec3& position) { return Get(position, engine::Quat(1, 0, 0, 0)); }

engine::SceneObject* ObjectPool::Get(const engine::Vec3& position, const engine::Quat& rotation) {
  engine::SceneObject* instance = nullptr;
  // An instance destroyed while free (with the scene, say) is dropped rather than handed out.
  while (!instance && !FreeInstances.empty()) {
    instance = FreeInstances.back().Get();
    FreeInstances.pop_back();
    if (instance && instance->IsDestroying()) instance = nullptr;
  }
  if (!instance) {
    if (!ObjectToPool) {
      engine::Log::Error("The pool's template no longer exists");
      return nullptr;
    }
    instance = Clone();
  }
  // The insert succeeds only for an id not seen before, so a reused instance is not listed twice.
  if (_recorded.insert(instance->InstanceId()).second) _instances.emplace_back(instance);
  instance->SetActive(true);
  instance->GetTransform().SetPositionAndRotation(position, rotation);
  return instance;
}

bool ObjectPool::HasFreeInstance() const { return !FreeInstances.empty(); }

bool ObjectPool::IsFree(const engine::SceneObject& obj) const {
  return std::any_of(FreeInstances.begin(), FreeInstances.end(), [&](const auto& free) { return free == &obj; });
}

void ObjectPool::Free(engine::SceneObject& obj) {
  // Stacking an object twice would let two callers receive the same instance.
  if (IsFree(obj)) return;
  // Read before detaching, which clears the link to the group.
  engine::Transform* parent = obj.GetTransform().GetParent();
  obj.GetTransform().SetParent(nullptr);
  obj.SetActive(false);
  FreeInstances.emplace_back(&obj);
  // Counted after detaching, so zero means this was the last member.
  if (!parent || parent->GetChildCount() > 0) return;
  engine::SceneObject& root = parent->GetSceneObject();
  if (root.GetName().find("Root") == std::string::npos) return;
  if (Die* die = root.GetComponent<Die>()) die->Destroy();
}

void ObjectPool::FreeAll() {
  // Free appends nothing to _instances, so indexing stays valid.
  for (std::size_t i = 0; i < _instances.size(); ++i) {
    // The reference is empty once its instance has been destroyed. Those already free are passed
    // over inside Free.
    engine::SceneObject* instance = _instances[i].Get();
    if (instance && !instance->IsDestroying()) Free(*instance);
  }
}

}  // namespace QuarnelEngine::Scripts::Pooling
