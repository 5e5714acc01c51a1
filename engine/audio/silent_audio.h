#pragma once
// A backend without a device: voices only keep time (game time), so sources report playing,
// pausing and reaching the end of their clips exactly as they would with sound.
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudio : public AudioBackend {
 public:
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId, float) override {}
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  std::string Description() const override { return "silent"; }

 private:
  struct Voice {
    double length = 0;
    bool loop = false;
    double startedAt = 0;   // game time at which the clip would have begun, pauses excluded
    double pausedAt = -1;   // game time of the pause, or -1
  };
  static double Now();
  bool Ended(const Voice& v) const;

  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
