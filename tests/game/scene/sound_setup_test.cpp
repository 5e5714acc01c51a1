#include <gtest/gtest.h>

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

}  // namespace
