#pragma once
// Where sounds go: the SDL mixer on a sound device, or the silent backend (headless, or when no
// device opens). A backend is an engine system; audio sources reach it through Current().
#include <cstdint>
#include <string>

#include "engine/core/runtime.h"

namespace engine {

class AudioClip;

// One playing instance of a clip; 0 is no voice.
using VoiceId = std::uint64_t;

class AudioBackend : public EngineSystem {
 public:
  // A voice that starts at once; 0 when none could be started (every channel busy).
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Started, not paused, not stopped and not yet at its end (a looping voice never ends).
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual std::string Description() const = 0;

  // The running engine's backend, or a silent one when the engine has none.
  static AudioBackend& Current();
};

}  // namespace engine
