#pragma once
// A per-scene manager: the last instance created is the one registered.
#include "framework/tools/instance_lookup.h"

namespace QuarnelEngine::Scripts::Tools {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return FindOrCreateInstance(_instance); }

 protected:
  void OnCreate() override { _instance = static_cast<T*>(this); }

  static inline engine::Ref<T> _instance;
};

}  // namespace QuarnelEngine::Scripts::Tools
