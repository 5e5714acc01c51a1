#pragma once
// A per-scene manager: the last instance created is the one registered.
#include "engine/core/engine.h"

namespace QuarnelEngine::Scripts::Tools {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (!_instance) _instance = engine::Engine::Current().GetScene().FindFirstOfType<T>();
    if (!_instance) {
      T* made = engine::Engine::Current().GetScene().CreateObject("")->template AddComponent<T>();
      if (!_instance) _instance = made;
    }
    return _instance.Get();
  }

 protected:
  void OnCreate() override { _instance = static_cast<T*>(this); }

  static inline engine::Ref<T> _instance;
};

}  // namespace QuarnelEngine::Scripts::Tools
