#include "engine/audio/open_audio.h"

#include "engine/audio/mixer_audio.h"
#include "engine/audio/silent_audio.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudio(bool headless) {
  if (!headless) {
    if (auto mixer = MixerAudio::Open()) {
      Log::Info("audio: " + mixer->Description());
      return mixer;
    }
    Log::Info("audio: playing silently");
  }
  return std::make_unique<SilentAudio>();
}

}  // namespace engine
