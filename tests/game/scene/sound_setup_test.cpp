#include <gtest/gtest.h>

#include <memory>

#include "app/systems.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "framework/managers/sound_manager.h"
#include "game/scene/game_scene.h"
#include "game/scene/sound_clips.h"
#include "support/temp_dir.h"

namespace {

using QuarnelEngine::Scripts::Managers::SoundManager;

TEST(SoundSetupTest, TheGameSceneStartsItsLoopingTuneSilentlyHeadless) {
  TempDir dir;
  engine::platform::SetPersistentDataPath(dir.Path());
  engine::Preferences::Reload();
  {
    engine::Engine engine;
    app::Options options;
    options.headless = true;
    app::InstallSystems(engine, options);
    scene::BuildGameScene(engine.GetScene());
    engine.Step();
    SoundManager* sm = engine.GetScene().FindFirstOfType<SoundManager>();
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
    engine.RunFrames(60);
    EXPECT_EQ(sm->Coin->SimultaneousPlayCount, 0);
    EXPECT_TRUE(sm->BgmSource->IsPlaying()) << "the tune loops";
  }
  engine::Preferences::Reload();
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
