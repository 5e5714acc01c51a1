/*
 * Picks the backend from the headless flag alone and hands its ownership to the caller.
 */
#include "engine/audio/open_audio.h"

#include "engine/audio/deferred_audio.h"
#include "engine/audio/silent_audio.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudio(bool headless) {
  if (headless) return std::make_unique<SilentAudio>();
  return std::make_unique<DeferredAudio>();
}

}  // namespace engine
