#pragma once
// The lookup behind both singleton kinds: the registered instance, else the first active one in
// the scene, else a new one on a new unnamed object. Never null.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/engine_assert.h"
#include "engine/core/log.h"
#include "engine/engine/engine.h"

namespace QuarnelEngine::Scripts::Tools {

template <class T>
std::string TypeName() {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? name.get() : typeid(T).name();
}

template <class T>
T* FindOrCreateInstance(engine::Ref<T>& instance) {
  engine::Scene& scene = engine::Engine::Current().GetScene();
  if (!instance) {
    T* found = scene.FindFirstOfType<T>();
    // Found while the loaded scene's creation handlers run: its own comes first (and registers it).
    if (found) scene.EnsureCreated(*found);
    if (!instance) instance = found;
  }
  if (!instance && scene.IsBuilding()) {
    // A default made now would win over the designed one the builder has yet to make.
    const std::string mistake = TypeName<T>() +
                                "::Instance() was asked for while the scene is being built, before its object exists: "
                                "ask for it from a handler (OnCreate or later), once the loaded scene is complete";
    engine::Log::Error(mistake);
    ENGINE_ASSERT(!scene.IsBuilding(), mistake.c_str());
  }
  if (!instance) {
    // Its creation handler registers it, unless the scene is still loading.
    T* made = scene.CreateObject("")->template AddComponent<T>();
    if (!instance) instance = made;
  }
  return instance.Get();
}

}  // namespace QuarnelEngine::Scripts::Tools
