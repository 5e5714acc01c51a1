#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/headroom.h"
#include "engine/audio/synth.h"
#include "engine/engine/engine.h"
#include "framework/managers/sound_manager.h"
#include "game/scene/sound_clips.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::SoundManager;

TEST(SoundSetupTest, TheGameSceneStartsItsLoopingTuneSilentlyHeadless) {
  HeadlessGame game;
  game.Engine().Step();
  SoundManager* sm = game.Scene().FindFirstOfType<SoundManager>();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->_musicState, SoundManager::PlayingState::Playing);
  EXPECT_TRUE(sm->BgmSource->IsPlaying());
  EXPECT_TRUE(sm->BgmSource->GetLoop());
  for (const auto& sound : {sm->Background, sm->Button, sm->Coin, sm->GameOver, sm->Tick, sm->Rewarded, sm->Divide})
    EXPECT_GT(sound->Clip->Length(), 0.0f) << sound->Clip->GetName();
  EXPECT_FALSE(sm->Collect.empty());
  EXPECT_FALSE(sm->Stars.empty());
  sm->PlaySound(sm->Coin, true, false, 1);
  EXPECT_EQ(sm->Coin->SimultaneousPlayCount, 1);
  game.Engine().RunFrames(60);
  EXPECT_EQ(sm->Coin->SimultaneousPlayCount, 0);
  EXPECT_TRUE(sm->BgmSource->IsPlaying()) << "the tune loops";
}

TEST(SoundClipsTest, SoundsAreShortAndTheTuneIsEightSeconds) {
  const scene::SoundClips& clips = scene::GameSoundClips();
  EXPECT_FLOAT_EQ(clips.background->Length(), 8.0f);
  EXPECT_LT(clips.coin->Length(), 0.5f);
  EXPECT_LT(clips.button->Length(), 0.1f);
  EXPECT_EQ(clips.stars.size(), 8u);
  EXPECT_EQ(&scene::GameSoundClips(), &clips);
}

// A clip's 16-bit samples, after the 44 bytes of its WAV header.
std::vector<std::int16_t> Samples(const engine::AudioClip& clip) {
  const auto& wav = clip.Wav();
  std::vector<std::int16_t> samples;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) samples.push_back(static_cast<std::int16_t>(wav[i] | (wav[i + 1] << 8)));
  return samples;
}

// The loudest sample of a clip, as a share of full scale.
float Peak(const engine::AudioClip& clip) {
  int loudest = 0;
  for (std::int16_t s : Samples(clip)) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return static_cast<float>(loudest) / 32767.0f;
}

TEST(SoundClipsTest, TheDigsScrapesTheFreezeAndTheWarningStayUnderFullScale) {
  const scene::SoundClips& clips = scene::GameSoundClips();
  for (const auto& clip : {clips.scrapeSlow, clips.scrapeFast, clips.freeze, clips.budgetWarning}) {
    EXPECT_LT(Peak(*clip), 0.9f) << clip->GetName();
    EXPECT_GT(Peak(*clip), 0.1f) << clip->GetName() << " is audible";
  }
  // Loops long enough not to be heard repeating, short enough to stay small.
  EXPECT_GT(clips.scrapeSlow->Length(), 0.5f);
  EXPECT_LT(clips.scrapeSlow->Length(), 1.0f);
}

// The sounds that meet at a fail, mixed in buffers as the device mixes its channels (each voice
// scaled by its volume and added, the sum clipped at full scale): the music under the effects, a
// scrape at its loudest, the two coins of a wall taken in one frame, the strike 0.12 s later and the
// game-over tune a second after that. Returns the samples of the mix at full scale.
int FullScaleSamplesOfAFail(bool headroom) {
  constexpr int kBuffer = 512;
  constexpr int kRate = engine::synth::kSampleRate;
  const scene::SoundClips& clips = scene::GameSoundClips();
  struct Voice {
    const engine::AudioClip* clip;
    float volume;
    int startBuffer;
    bool loop;
  };
  const int strike = 20;
  const std::vector<Voice> voices = {
      {clips.background.get(), 0.5f, 0, true},      {clips.scrapeFast.get(), 0.8f, 0, true},
      {clips.coin.get(), 1, strike - 5, false},      {clips.coin.get(), 1, strike - 5, false},
      {clips.divide.get(), 1, strike, false},        {clips.gameOver.get(), 1, strike + kRate / kBuffer, false},
  };
  engine::Headroom room(static_cast<int>(voices.size()));
  std::vector<std::vector<std::int16_t>> samples;
  for (const Voice& v : voices) samples.push_back(Samples(*v.clip));
  std::vector<std::size_t> played(voices.size(), 0);
  int fullScale = 0;
  for (int buffer = 0; buffer < strike + 3 * kRate / kBuffer; ++buffer) {
    std::vector<int> mix(kBuffer, 0);
    for (std::size_t i = 0; i < voices.size(); ++i) {
      const Voice& v = voices[i];
      const auto& source = samples[i];
      if (buffer < v.startBuffer || (!v.loop && played[i] >= source.size())) continue;
      if (buffer == v.startBuffer) room.Start(static_cast<int>(i), Peak(*v.clip) * v.volume);
      std::vector<std::int16_t> chunk;
      for (int k = 0; k < kBuffer && (v.loop || played[i] < source.size()); ++k) chunk.push_back(source[played[i]++ % source.size()]);
      if (headroom) room.Apply(static_cast<int>(i), chunk);
      for (std::size_t k = 0; k < chunk.size(); ++k)
        mix[k] = std::clamp(mix[k] + static_cast<int>(std::lround(chunk[k] * v.volume)), -32768, 32767);
      if (!v.loop && played[i] >= source.size()) room.SetLoudest(static_cast<int>(i), 0);
    }
    for (int s : mix) fullScale += s >= 32767 || s <= -32768;
  }
  return fullScale;
}

TEST(SoundMixTest, TheSoundsOfAFailSumUnderFullScaleWithHeadroom) {
  EXPECT_GT(FullScaleSamplesOfAFail(false), 100) << "the case clips when summed plainly";
  EXPECT_EQ(FullScaleSamplesOfAFail(true), 0);
}

}  // namespace
