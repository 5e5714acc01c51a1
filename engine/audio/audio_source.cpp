/*
 * Keeps the voices one component has started and forwards its controls to whichever backend is
 * current. The clip's voice and the one-shots are held apart: Play, Pause, UnPause and Stop touch
 * only the first, while volume, mute and deactivation reach both. The end of a voice is not
 * reported back, so voice_ can hold an id that has already ended.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {

// Voice ids stay with the original; if copied, two sources would control the same sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), loop_(other.loop_), mute_(other.mute_), volume_(other.volume_) {}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  AudioBackend& audio = AudioBackend::Current();
  if (voice_) audio.SetVolume(voice_, EffectiveVolume(1));
  // Each shot's own scale is kept for this: volume 0.5 and scale 0.4 send 0.2.
  for (const auto& [voice, scale] : oneShots_) audio.SetVolume(voice, EffectiveVolume(scale));
}

void AudioSource::Play() {
  AudioBackend& audio = AudioBackend::Current();
  if (voice_) audio.Stop(voice_);
  voice_ = 0;
  paused_ = false;
  if (clip_) voice_ = audio.Play(*clip_, EffectiveVolume(1), loop_);
}

void AudioSource::Pause() {
  if (!voice_ || paused_) return;
  AudioBackend::Current().Pause(voice_);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!voice_ || !paused_) return;
  AudioBackend::Current().Resume(voice_);
  paused_ = false;
}

void AudioSource::Stop() {
  if (voice_) AudioBackend::Current().Stop(voice_);
  voice_ = 0;
  paused_ = false;
}

bool AudioSource::IsPlaying() const { return voice_ && AudioBackend::Current().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  AudioBackend& audio = AudioBackend::Current();
  // Forgets ended shots before adding one, so the list does not grow with every sound played.
  std::erase_if(oneShots_, [&audio](const auto& shot) { return !audio.IsPlaying(shot.first); });
  if (VoiceId voice = audio.Play(*clip, EffectiveVolume(volumeScale), false)) oneShots_.emplace_back(voice, volumeScale);
}

void AudioSource::StopAll() {
  Stop();
  AudioBackend& audio = AudioBackend::Current();
  for (const auto& [voice, scale] : oneShots_) audio.Stop(voice);
  oneShots_.clear();
}

void AudioSource::OnDeactivate() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

}  // namespace engine
