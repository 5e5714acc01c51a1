#pragma once
// A service the running engine holds one of (the routine scheduler, the timed calls, the tween
// manager): it registers itself while it lives, so the layers that use it find it without knowing
// the engine object above them.
#include "engine/core/engine_assert.h"

namespace engine {

template <class T>
class RunningInstance {
 public:
  static T& Current() {
    ENGINE_ASSERT(instance_, "No engine is running: create an engine::Engine first");
    return *instance_;
  }

  RunningInstance(const RunningInstance&) = delete;
  RunningInstance& operator=(const RunningInstance&) = delete;

 protected:
  RunningInstance() {
    ENGINE_ASSERT(!instance_, "Only one engine runs at a time: destroy the previous one first");
    instance_ = static_cast<T*>(this);
  }
  ~RunningInstance() { instance_ = nullptr; }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace engine
