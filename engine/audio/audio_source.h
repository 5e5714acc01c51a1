#pragma once
// A component that plays clips: one clip that can be paused, resumed, stopped and looped, plus
// one-shots that play to their end alongside it. Mute and volume apply to everything it plays.
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy has the same settings and plays nothing.
  AudioSource(const AudioSource& other);

  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool GetLoop() const { return loop_; }
  void SetMute(bool mute);
  bool GetMute() const { return mute_; }
  // In [0, 1].
  void SetVolume(float volume);
  float GetVolume() const { return volume_; }

  // Starts the clip from its beginning, replacing the clip's previous play (not the one-shots).
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // The clip (not a one-shot) is sounding: played, not paused, not stopped, not at its end.
  bool IsPlaying() const;
  // Plays `clip` once at the source's volume times `volumeScale`, interrupting nothing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

 protected:
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void ApplyVolume();
  void StopAll();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  VoiceId voice_ = 0;
  bool paused_ = false;
  std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
};

}  // namespace engine
