/*
 * Plays vibration pulses through the browser's page or through the first SDL haptic device. In the
 * SDL build the constructor leaves device_ null unless rumble is ready, and Play relies on that
 * test alone.
 */
#include "engine/input/sdl_haptics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// Clamped to 10 seconds before the conversion: 0.05 gives 50 ms and a negative time gives 0.
Uint32 Milliseconds(float seconds) { return static_cast<Uint32>(std::lround(std::clamp(seconds, 0.0f, 10.0f) * 1000)); }

}  // namespace

#ifdef __EMSCRIPTEN__

// Browsers vibrate through the page; one that cannot (a desktop, iOS) ignores the call.
SdlHaptics::SdlHaptics() = default;
SdlHaptics::~SdlHaptics() = default;

void SdlHaptics::Play(float strength, float seconds) {
  // The page call takes only a duration, so strength just decides whether to vibrate.
  if (strength <= 0) return;
  EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, Milliseconds(seconds));
}

#else

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  // Recorded apart from device_, since the subsystem must be shut down even when no device was
  // opened.
  started_ = true;
  if (SDL_NumHaptics() < 1) return;
  device_ = SDL_HapticOpen(0);
  if (device_ && SDL_HapticRumbleInit(device_) != 0) {
    SDL_HapticClose(device_);
    device_ = nullptr;
  }
  if (device_) Log::Info(std::string("haptics: ") + SDL_HapticName(0));
}

SdlHaptics::~SdlHaptics() {
  if (device_) SDL_HapticClose(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(float strength, float seconds) {
  if (device_) SDL_HapticRumblePlay(device_, std::clamp(strength, 0.0f, 1.0f), Milliseconds(seconds));
}

#endif

}  // namespace engine
