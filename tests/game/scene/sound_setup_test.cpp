#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/audio/audio_clip.h"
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

// The loudest 16-bit sample of a clip, as a share of full scale.
float Peak(const engine::AudioClip& clip) {
  const auto& wav = clip.Wav();
  int loudest = 0;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
    loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<std::int16_t>(wav[i] | (wav[i + 1] << 8)))));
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

}  // namespace
