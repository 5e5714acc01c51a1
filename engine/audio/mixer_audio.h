#pragma once
// Sound through SDL_mixer on the audio device. Clips are loaded into mixer chunks on first use and
// kept until the backend closes the device. Voices that sound together are kept under full scale by
// a headroom effect on every channel.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/headroom.h"

struct Mix_Chunk;

namespace engine {

class MixerAudio : public AudioBackend {
 public:
  // Opens the device; when the default driver has no device, retries once with SDL's dummy driver
  // (no sound, same timing). Null, with a log line, when neither opens.
  static std::unique_ptr<MixerAudio> Open();
  ~MixerAudio() override;

  // Makes the clip ready to play (synthesised, converted to the device's format) before its first
  // Play, which then starts it at once.
  void Preload(const AudioClip& clip);

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  std::string Description() const override;
  // Every voice stops while the app is away; back, those it stopped go on and the voices paused
  // before stay paused.
  void OnAppPause(bool paused) override;

 private:
  MixerAudio() = default;
  // The mixer channel the voice still owns, or -1.
  int Channel(VoiceId voice) const;
  struct Loaded {
    Mix_Chunk* chunk = nullptr;
    float peak = 0;  // of its samples as the device plays them, 0 to 1
  };
  const Loaded* Load(const AudioClip& clip);
  // How loud the channel's voice can be, for the headroom: its clip's peak times its volume.
  void SetLoudest(int channel, float volume);

  std::unordered_map<std::uint64_t, Loaded> loaded_;
  std::vector<VoiceId> channelOwner_;
  std::vector<int> appPaused_;  // the channels that the app's pause stopped
  std::vector<float> channelPeaks_;  // of each channel's clip
  std::vector<float> volumes_;       // of each channel's voice
  std::unique_ptr<Headroom> headroom_;  // null when the device's samples are not 16-bit
  VoiceId next_ = 1;
  std::string driver_;
};

}  // namespace engine
