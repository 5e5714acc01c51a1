#pragma once
// The game's sounds, synthesised at start-up (no recorded audio ships with the game).
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace scene {

struct SoundClips {
  std::shared_ptr<engine::AudioClip> background;  // an 8 s tune that loops seamlessly
  std::shared_ptr<engine::AudioClip> button, coin, gameOver, tick, rewarded, divide;
  std::vector<std::shared_ptr<engine::AudioClip>> collect;  // pick-up blips played in rotation
  std::vector<std::shared_ptr<engine::AudioClip>> stars;    // a rising scale, one note per step
};

// Made once per process and shared.
const SoundClips& GameSoundClips();

}  // namespace scene
