#pragma once
// The game's sounds, synthesised as each is first played (no recorded audio ships with the game).
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace scene {

struct SoundClips {
  std::shared_ptr<engine::AudioClip> background;  // an 8 s tune that loops seamlessly
  std::shared_ptr<engine::AudioClip> button, coin, gameOver, tick, rewarded, divide;
  // Seamless loops of a brush scraping the wall: a dull one for a slow finger, a bright one for a fast one.
  std::shared_ptr<engine::AudioClip> scrapeSlow, scrapeFast;
  std::shared_ptr<engine::AudioClip> freeze;         // the dance stops in its pose
  std::shared_ptr<engine::AudioClip> budgetWarning;  // the dig budget is nearly spent
  std::vector<std::shared_ptr<engine::AudioClip>> collect;  // pick-up blips played in rotation
  std::vector<std::shared_ptr<engine::AudioClip>> stars;    // a rising scale, one note per step
};

// Made once per process and shared.
const SoundClips& GameSoundClips();

}  // namespace scene
