#pragma once
// A manager that survives scene loads: the first instance registers itself, later ones destroy
// their own scene object.
#include "engine/core/engine.h"

namespace QuarnelEngine::Scripts::Tools {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  // The registered instance, else the first active one in the scene, else a new one on a new
  // unnamed object. Never null.
  static T* Instance() {
    if (!_instance) _instance = engine::Engine::Current().GetScene().FindFirstOfType<T>();
    if (!_instance) {
      T* made = engine::Engine::Current().GetScene().CreateObject("")->template AddComponent<T>();
      if (!_instance) _instance = made;
    }
    return _instance.Get();
  }

 protected:
  // Overrides call this first.
  void OnCreate() override {
    if (!_instance) {
      _instance = static_cast<T*>(this);
      for (engine::Transform* t = &GetTransform(); t; t = t->GetParent()) t->GetSceneObject().SetPersistent(true);
    } else if (_instance.Get() != this) {
      GetSceneObject().GetScene().Destroy(&GetSceneObject());
    }
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace QuarnelEngine::Scripts::Tools
