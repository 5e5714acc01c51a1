#include "engine/audio/audio_backend.h"

#include "engine/audio/silent_audio.h"

namespace engine {

AudioBackend& AudioBackend::Current() {
  if (Engine::Exists())
    if (auto* backend = Engine::Current().GetSystem<AudioBackend>()) return *backend;
  static SilentAudio fallback;
  return fallback;
}

}  // namespace engine
