#pragma once
// Vibration, as an engine system: a window run adds the device's (sdl_haptics.h), headless runs
// and machines without a motor have none, and a pulse then does nothing.
#include "engine/core/runtime.h"

namespace engine {

class Haptics : public EngineSystem {
 public:
  // One pulse of `strength` (0 to 1) for `seconds`.
  virtual void Play(float strength, float seconds) = 0;

  // A pulse on the running engine's haptics, if it has any.
  static void Pulse(float strength, float seconds);
};

}  // namespace engine
