/*
 * Plays effects as routines that hold a place in their sound's count for a while, and keeps the
 * music's state beside its source. The first frame applies the stored switches to the sources
 * before the music starts. The collect and star players pick a record by a rotating counter and
 * pass it to the common effect path. Pausing and resuming act only from the matching music state,
 * so calls out of turn do nothing.
 */
#include "framework/managers/sound_manager.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace QuarnelEngine::Scripts::Managers {
namespace {

// Counts a copy out when the effect routine ends, also when it is cut short (the manager deactivated).
struct CopyCount {
  // Shares ownership, so the record still exists when the destructor lowers its count.
  std::shared_ptr<Sound> sound;
  ~CopyCount() { --sound->SimultaneousPlayCount; }
};

// Passes the on value as the default, so a switch that was never stored reads as on.
bool PreferenceIsOff(std::string_view key, int off, int on) { return engine::Preferences::GetInt(key, on) == off; }

}  // namespace

// Setting each switch to its own stored value looks redundant, but it is what mutes or unmutes the
// sources. Music switched off still starts, muted, and its state becomes Playing.
void SoundManager::OnFirstFrame() {
  SetMusicOn(!IsMusicOff());
  SetSoundOn(!IsSoundOff());
  PlayMusic(Background, true);
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  auto sound = std::make_shared<Sound>();
  sound->Clip = clip;
  StartRoutine(CrPlaySound(std::move(sound), false, true, 1));
}

void SoundManager::PlaySound(const std::shared_ptr<Sound>& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
  StartRoutine(CrPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

void SoundManager::PlayCollectSound(bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
  if (Collect.empty()) {
    engine::Log::Error("SoundManager: there are no collect sounds");
    return;
  }
  const auto count = static_cast<int>(Collect.size());
  // The double modulo keeps the index in range even for a negative counter: with 5 sounds, -1
  // gives -1, then 4, then 4.
  const std::shared_ptr<Sound> sound = Collect[static_cast<std::size_t>(((_collectCounter % count) + count) % count)];
  _collectCounter = (_collectCounter + 1) % count;
  PlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale);
}

void SoundManager::PlayStarSound(int cubeIndex, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
  if (Stars.empty()) {
    engine::Log::Error("SoundManager: there are no star sounds");
    return;
  }
  const auto count = static_cast<int>(Stars.size());
  // With 5 stars, a cubeIndex of 7 picks star 2.
  const int index = cubeIndex >= 0 ? cubeIndex % count : ((_starCounter % count) + count) % count;
  _starCounter = (_starCounter + 1) % count;
  PlaySound(Stars[static_cast<std::size_t>(index)], isSpecialSound, autoScaleVolume, maxVolumeScale);
}

// The record is taken by value so that the routine's frame keeps it alive across the wait.
engine::Routine SoundManager::CrPlaySound(std::shared_ptr<Sound> sound, bool isSpecialSound, bool autoScaleVolume,
                                          float maxVolumeScale) {
  if (!sound || !sound->Clip) {
    engine::Log::Error("SoundManager: a sound without a clip was played");
    co_return;
  }
  const int c = sound->SimultaneousPlayCount;
  // At the cap the play is dropped silently, before anything is counted.
  if (c >= MaxSimultaneousSounds) co_return;
  sound->SimultaneousPlayCount = c + 1;
  // Declared only after the count is raised, so the early exits above never lower it.
  const CopyCount counted{sound};

  float volume = maxVolumeScale;
  // Each overlapping copy is quieter: with a maximum of 1, the first plays at 1, the second at
  // 0.5, the third at 0.33. The test on c keeps a count of -1 from dividing by zero.
  if (autoScaleVolume && c >= 0) volume = maxVolumeScale / static_cast<float>(c + 1);
  engine::AudioSource* source = isSpecialSound && SpecialSfxSource ? SpecialSfxSource.Get() : SfxSource.Get();
  if (source) source->PlayOneShot(sound->Clip, volume);
  // The copy holds its place for this wait: a 2-second clip frees it after 1 second, while its
  // tail may still sound.
  co_await engine::Seconds(sound->Clip->Length() * 0.5f);
}

void SoundManager::PlayMusic(const std::shared_ptr<Sound>& music, bool loop) {
  if (!BgmSource || !music) {
    engine::Log::Error("SoundManager: no music source or no music to play");
    return;
  }
  BgmSource->SetClip(music->Clip);
  BgmSource->SetLoop(loop);
  BgmSource->Play();
  _musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
  if (_musicState != PlayingState::Playing) return;
  if (BgmSource) BgmSource->Pause();
  _musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
  // Stopped music is not resumed; it has to go through PlayMusic again.
  if (_musicState != PlayingState::Paused) return;
  if (BgmSource) BgmSource->UnPause();
  _musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
  if (BgmSource) BgmSource->Stop();
  _musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const { return PreferenceIsOff(PpkMusic, MusicOff, MusicOn); }

void SoundManager::SetMusicOn(bool isOn) {
  engine::Preferences::SetInt(PpkMusic, isOn ? MusicOn : MusicOff);
  // The source is heard only when both the player's switch and MusicEnabled allow it; the
  // preference records the player's switch alone.
  if (BgmSource) BgmSource->SetMute(!isOn || !MusicEnabled);
}

// A switch the player flips is written at once: a page closed or a crash later keeps it.
void SoundManager::ToggleMusic() {
  if (IsMusicOff()) {
    SetMusicOn(true);
    if (_musicState == PlayingState::Paused) ResumeMusic();
  } else {
    SetMusicOn(false);
    if (_musicState == PlayingState::Playing) PauseMusic();
  }
  engine::Preferences::Save();
}

bool SoundManager::IsSoundOff() const { return PreferenceIsOff(PpkSound, SoundOff, SoundOn); }

void SoundManager::SetSoundOn(bool isOn) {
  engine::Preferences::SetInt(PpkSound, isOn ? SoundOn : SoundOff);
  const bool mute = !isOn || !SoundEnabled;
  if (SfxSource) SfxSource->SetMute(mute);
  if (SpecialSfxSource) SpecialSfxSource->SetMute(mute);
}

void SoundManager::ToggleSound() {
  // The current off state is passed as the new on state, which flips the switch.
  SetSoundOn(IsSoundOff());
  engine::Preferences::Save();
}

}  // namespace QuarnelEngine::Scripts::Managers
