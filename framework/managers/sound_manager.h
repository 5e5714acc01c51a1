#pragma once
// Background music and sound effects through three audio sources, the player's music and sound
// switches in the preferences, and a cap on how many copies of one effect overlap.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/routines/routine.h"
#include "framework/tools/persistent_singleton.h"

namespace engine {
class AudioClip;
}

namespace QuarnelEngine::Scripts::Managers {

// A sound effect and the number of its copies counted as playing. Shared: every play of the same
// record counts against the same cap.
struct Sound {
  std::shared_ptr<engine::AudioClip> Clip;
  int SimultaneousPlayCount = 0;
};

class SoundManager : public Tools::PersistentSingleton<SoundManager> {
 public:
  enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

  static constexpr std::string_view PpkMusic = "MusicPreference";
  static constexpr int MusicOff = 0;
  static constexpr int MusicOn = 1;
  static constexpr std::string_view PpkSound = "SoundPreference";
  static constexpr int SoundOff = 0;
  static constexpr int SoundOn = 1;

  bool MusicEnabled = true;
  bool SoundEnabled = true;
  int MaxSimultaneousSounds = 7;
  std::shared_ptr<Sound> Background, Button, Coin, GameOver, Tick, Rewarded, Divide;
  std::vector<std::shared_ptr<Sound>> Collect;
  std::vector<std::shared_ptr<Sound>> Stars;
  engine::Ref<engine::AudioSource> BgmSource;
  engine::Ref<engine::AudioSource> SfxSource;
  engine::Ref<engine::AudioSource> SpecialSfxSource;  // may be absent
  PlayingState _musicState = PlayingState::Stopped;
  int _collectCounter = 0;
  int _starCounter = 0;

  // A bare clip: an ordinary effect at volume 1, never capped (each call is a new record).
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  void PlaySound(const std::shared_ptr<Sound>& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);
  void PlayCollectSound(bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);
  // cubeIndex >= 0 picks Stars[cubeIndex mod count]; a negative index takes the rotation. The rotation
  // advances either way.
  void PlayStarSound(int cubeIndex, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);
  // Counts the copy in, plays it once, and counts it out half the clip's length later.
  engine::Routine CrPlaySound(std::shared_ptr<Sound> sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);

  void PlayMusic(const std::shared_ptr<Sound>& music, bool loop);
  void PauseMusic();
  void ResumeMusic();
  void StopMusic();

  bool IsMusicOff() const;
  void SetMusicOn(bool isOn);
  void ToggleMusic();
  bool IsSoundOff() const;
  void SetSoundOn(bool isOn);
  void ToggleSound();

 protected:
  void OnFirstFrame() override;
};

}  // namespace QuarnelEngine::Scripts::Managers
