#pragma once
// Sound whose device opens later. Probing the device takes a tenth of a second or more, so a window
// run starts opening it once its first frame is shown, on another thread, and frames go on
// meanwhile. Until the device is up voices keep time as the silent backend's do; the first frame's
// input after it is up starts the ones still playing (or paused) on the device, from their
// beginning. When no device opens, everything stays silent.
#include <future>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio.h"

namespace engine {

class MixerAudio;

class DeferredAudio : public AudioBackend {
 public:
  DeferredAudio();
  ~DeferredAudio() override;

  // Starts opening the device, once; later calls do nothing. Where no thread can be started (the
  // page has none) it opens at once.
  void Open();
  // Waits for the opening Open() started and takes the device, as the next frame would.
  void AwaitDevice();

  // Takes the device once its opening has finished: polled with every frame's input.
  void PollInput() override;

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  std::string Description() const override;
  // The device's voices, once it is open, stop while the app is away (also if it opens meanwhile).
  void OnAppPause(bool paused) override;

 private:
  // What a voice started before the device opened needs to start again on it.
  struct Waiting {
    std::shared_ptr<const AudioClip> clip;  // a copy: the caller's clip may be gone by then
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };
  // The live backend's voice for one of ours, or 0.
  VoiceId Inner(VoiceId voice) const;
  // Not yet opened, or opening: voices wait to move onto the device.
  bool DeviceToCome() const;
  // Moves the waiting voices onto the opened device, or gives them up when none opened.
  void TakeDevice(std::unique_ptr<MixerAudio> device);

  SilentAudio silent_;
  std::unique_ptr<MixerAudio> device_;
  AudioBackend* live_ = &silent_;
  bool opened_ = false;  // Open() was called
  // Valid while the device opens; destroyed, it waits for the opening to end.
  std::future<std::unique_ptr<MixerAudio>> opening_;
  bool appPaused_ = false;
  // Before the device opens our voices are the silent backend's; after, the device's plus offset_,
  // past every voice given out before. moved_ holds where the earlier ones went on the device.
  std::unordered_map<VoiceId, Waiting> waiting_;
  std::unordered_map<VoiceId, VoiceId> moved_;
  VoiceId offset_ = 0;
  VoiceId last_ = 0;  // the last voice given out
};

}  // namespace engine
