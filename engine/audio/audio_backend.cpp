/*
 * Looks the backend up afresh on each call, falling back to one silent instance shared
 * process-wide.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/silent_audio.h"

namespace engine {

AudioBackend& AudioBackend::Current() {
  if (Runtime::Exists())
    if (auto* backend = Runtime::Current().GetSystem<AudioBackend>()) return *backend;
  static SilentAudio fallback;
  return fallback;
}

}  // namespace engine
