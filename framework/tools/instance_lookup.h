#pragma once
// The lookup behind both singleton kinds: the registered instance, else the first active one in
// the scene, else a new one on a new unnamed object. Never null.
#include "engine/engine/engine.h"

namespace QuarnelEngine::Scripts::Tools {

template <class T>
T* FindOrCreateInstance(engine::Ref<T>& instance) {
  engine::Scene& scene = engine::Engine::Current().GetScene();
  if (!instance) {
    T* found = scene.FindFirstOfType<T>();
    // Found while the loaded scene's creation handlers run: its own comes first (and registers it).
    if (found) scene.EnsureCreated(*found);
    if (!instance) instance = found;
  }
  if (!instance) {
    // Its creation handler registers it, unless the scene is still loading.
    T* made = scene.CreateObject("")->template AddComponent<T>();
    if (!instance) instance = made;
  }
  return instance.Get();
}

}  // namespace QuarnelEngine::Scripts::Tools
