#pragma once
// The device's vibration: the first rumble SDL finds (a phone's motor, a game pad), or in a
// browser the page's vibration. Without one a pulse does nothing and says nothing.
#include <SDL2/SDL.h>

#include <memory>

#include "engine/input/haptics.h"

namespace engine {

class SdlHaptics final : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Play(float strength, float seconds) override;

#ifndef __EMSCRIPTEN__
 private:
  SDL_Haptic* device_ = nullptr;
  bool started_ = false;
#endif
};

}  // namespace engine
