#pragma once
// A manager that survives scene loads: the first instance registers itself, later ones destroy
// their own scene object.
#include "framework/tools/instance_lookup.h"

namespace QuarnelEngine::Scripts::Tools {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* Instance() { return FindOrCreateInstance(_instance); }

 protected:
  // Overrides call this first.
  void OnCreate() override {
    // A lookup may have registered it before this handler ran.
    if (!_instance || _instance.Get() == this) {
      _instance = static_cast<T*>(this);
      for (engine::Transform* t = &GetTransform(); t; t = t->GetParent()) t->GetSceneObject().SetPersistent(true);
    } else if (_instance.Get() != this) {
      GetSceneObject().GetScene().Destroy(&GetSceneObject());
    }
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace QuarnelEngine::Scripts::Tools
