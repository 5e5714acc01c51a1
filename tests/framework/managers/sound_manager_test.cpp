/*
 * Runs the sound manager against an audio system that records voices, so the tests can read which
 * clip was played, how loud and whether it was paused. The fixture wires the sources and sounds,
 * and the first engine step makes the manager read its preferences and start the music. After that
 * the tests play sounds, flip the switches and step frames of a fixed length to let time pass.
 * Preferences live in a temporary folder and are reloaded around each test, because they are
 * shared by the whole process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "framework/managers/sound_manager.h"
#include "support/recording_audio.h"
#include "support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using engine::Preferences;
using QuarnelEngine::Scripts::Managers::Sound;
using QuarnelEngine::Scripts::Managers::SoundManager;
using State = SoundManager::PlayingState;

// Makes a clip of a known length: at 100 samples a second, 0.4 s gives 40 samples. The timing
// tests depend on that length.
std::shared_ptr<Sound> MakeSound(float seconds) {
  auto sound = std::make_shared<Sound>();
  sound->Clip = engine::AudioClip::FromSamples("clip", std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.1f), 100);
  return sound;
}

// A sound manager wired as in the game scene: three sources on child objects, 1/10 s frames.
class SoundManagerTest : public ::testing::Test {
 protected:
  // The path has to be set before the reload, so the preferences are taken from the new, empty
  // folder. The log is cleared because one test counts its errors.
  SoundManagerTest() {
    engine::platform::SetPersistentDataPath(dir.Path());
    Preferences::Reload();
    engine::Log::Clear();
  }
  // The body runs before the members are destroyed, so the temporary folder still exists during
  // the reload.
  ~SoundManagerTest() override { Preferences::Reload(); }

  // Builds the manager; its first frame runs on the first Frames() call.
  SoundManager& Build(bool withSpecialSource = true) {
    engine::Scene& scene = engine.GetScene();
    // Everything up to EndLoad belongs to one load, so the manager has its sources and sounds
    // before its first frame.
    scene.BeginLoad();
    auto* object = scene.CreateObject("SoundManager");
    manager = object->AddComponent<SoundManager>();
    auto source = [&](const char* name) { return scene.CreateObject(name, &object->GetTransform())->AddComponent<engine::AudioSource>(); };
    manager->BgmSource = source("Bgm");
    manager->SfxSource = source("Sfx");
    if (withSpecialSource) manager->SpecialSfxSource = source("SpecialSfx");
    manager->Background = MakeSound(8);
    manager->Coin = MakeSound(0.4f);
    scene.EndLoad();
    return *manager;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // The music is the first voice because it starts on the first frame, before a test plays any
  // effect. Calling this before Frames() throws, as there is no voice yet.
  const RecordingAudio::Voice& Music() const { return audio->voices.at(0); }

  TempDir dir;
  engine::Engine engine{[] {
    engine::EngineOptions o;
    o.fixedFrameTime = 0.1f;
    return o;
  }()};
  RecordingAudio* audio = engine.AddSystem(std::make_unique<RecordingAudio>());
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, WithNoPreferencesMusicAndSoundAreOnAndTheMusicLoops) {
  SoundManager& sm = Build();
  Frames(1);
  EXPECT_FALSE(sm.IsMusicOff());
  EXPECT_FALSE(sm.IsSoundOff());
  // The default of -1 tells a stored 1 from a missing entry, so this shows that the manager writes
  // the switches back.
  EXPECT_EQ(Preferences::GetInt("MusicPreference", -1), 1);
  EXPECT_EQ(Preferences::GetInt("SoundPreference", -1), 1);
  ASSERT_EQ(audio->voices.size(), 1u);
  EXPECT_EQ(Music().clip, sm.Background->Clip.get());
  EXPECT_TRUE(Music().loop);
  EXPECT_EQ(Music().volume, 1);
  EXPECT_EQ(sm._musicState, State::Playing);
}

TEST_F(SoundManagerTest, StoredSwitchesApplyOnTheFirstFrame) {
  Preferences::SetInt("MusicPreference", 0);
  Preferences::SetInt("SoundPreference", 5);  // anything but 0 is on
  SoundManager& sm = Build();
  Frames(1);
  EXPECT_TRUE(sm.BgmSource->GetMute());
  EXPECT_EQ(Music().volume, 0) << "the muted music plays silently";
  EXPECT_EQ(sm._musicState, State::Playing);
  EXPECT_FALSE(sm.SfxSource->GetMute());
  // The stored 5 counted as on and was rewritten as 1.
  EXPECT_EQ(Preferences::GetInt("SoundPreference"), 1);
}

// The flags of PlaySound are first "special", then "scale the volume automatically". The 0.4 s
// clip occupies its slots for 0.2 s: after one frame of 0.1 s all seven are still taken, and after
// two more, at 0.3 s, they are free.
TEST_F(SoundManagerTest, CoinsAreCappedAtSevenCopiesForHalfTheirLength) {
  SoundManager& sm = Build();
  Frames(1);
  for (int i = 0; i < 8; ++i) sm.PlaySound(sm.Coin, true, false, 1);
  EXPECT_EQ(sm.Coin->SimultaneousPlayCount, 7);
  EXPECT_EQ(audio->VolumesOf(*sm.Coin->Clip), std::vector<float>(7, 1.0f)) << "the eighth is dropped; no scaling";
  Frames(1);
  sm.PlaySound(sm.Coin, true, false, 1);
  EXPECT_EQ(audio->VolumesOf(*sm.Coin->Clip).size(), 7u) << "0.1 s is under half the 0.4 s clip";
  Frames(2);
  EXPECT_EQ(sm.Coin->SimultaneousPlayCount, 0);
  sm.PlaySound(sm.Coin, true, false, 1);
  // The recording keeps voices that have ended, so the new copy makes eight and not one.
  EXPECT_EQ(audio->VolumesOf(*sm.Coin->Clip).size(), 8u);
}

TEST_F(SoundManagerTest, AutoScaledCopiesGetQuieterAndBareClipsNever) {
  SoundManager& sm = Build();
  Frames(1);
  // The volume is divided by the number of copies playing: 0.9, then 0.9 / 2 = 0.45, then 0.9 / 3
  // = 0.3.
  for (int i = 0; i < 3; ++i) sm.PlaySound(sm.Coin, false, true, 0.9f);
  EXPECT_THAT(audio->VolumesOf(*sm.Coin->Clip), ElementsAre(FloatEq(0.9f), FloatEq(0.45f), FloatEq(0.3f)));
  // A clip without a Sound around it has no play count, so neither the cap of seven nor the
  // scaling applies to it.
  auto bare = MakeSound(1)->Clip;
  for (int i = 0; i < 10; ++i) sm.PlaySound(bare);
  EXPECT_EQ(audio->VolumesOf(*bare), std::vector<float>(10, 1.0f));
}

TEST_F(SoundManagerTest, SpecialEffectsUseTheSpecialSourceWhenThereIsOne) {
  // Without the special source a special effect has to fall back on the ordinary one. Muting the
  // sound makes that visible, as the recorded volume is then 0.
  SoundManager& sm = Build(false);
  Frames(1);
  sm.SetSoundOn(false);
  sm.PlaySound(sm.Coin, true, false, 1);
  EXPECT_EQ(audio->VolumesOf(*sm.Coin->Clip), std::vector<float>{0.0f}) << "played on the muted ordinary source";
  EXPECT_EQ(Preferences::GetInt("SoundPreference"), 0);
  sm.ToggleSound();
  EXPECT_FALSE(sm.IsSoundOff());
  EXPECT_FALSE(sm.SfxSource->GetMute());
}

TEST_F(SoundManagerTest, ToggleMusicMutesAndPausesThenUnmutesAndResumes) {
  SoundManager& sm = Build();
  Frames(1);
  sm.ToggleMusic();
  EXPECT_TRUE(sm.IsMusicOff());
  EXPECT_TRUE(Music().paused);
  EXPECT_EQ(Music().volume, 0);
  EXPECT_EQ(sm._musicState, State::Paused);
  sm.ToggleMusic();
  EXPECT_FALSE(Music().paused);
  EXPECT_EQ(Music().volume, 1);
  EXPECT_EQ(sm._musicState, State::Playing);
  EXPECT_EQ(audio->voices.size(), 1u) << "resumed, not restarted";

  // From the stopped state the two toggles switch the preference off and on again. The second must
  // not start the music by itself.
  sm.StopMusic();
  sm.ToggleMusic();
  sm.ToggleMusic();
  EXPECT_EQ(sm._musicState, State::Stopped) << "turning music on while stopped only unmutes";
  EXPECT_FALSE(sm.BgmSource->GetMute());

  // The preference and the master switch are separate: after the toggle the preference says on,
  // yet the source remains muted.
  sm.MusicEnabled = false;
  sm.SetMusicOn(false);
  sm.ToggleMusic();
  EXPECT_FALSE(sm.IsMusicOff());
  EXPECT_TRUE(sm.BgmSource->GetMute()) << "the master switch keeps the music muted";
}

TEST_F(SoundManagerTest, StarSoundsWrapAndTheRotationAlwaysAdvances) {
  SoundManager& sm = Build();
  for (int i = 0; i < 3; ++i) sm.Stars.push_back(MakeSound(1));
  Frames(1);
  auto played = [&](int index) { return audio->VolumesOf(*sm.Stars[static_cast<std::size_t>(index)]->Clip).size(); };
  // An explicit index also moves the rotation on by one, from 0 to 1, whatever entry it plays.
  // That is why the next call with -1 begins at entry 1.
  sm.PlayStarSound(7, false, false, 1);  // 7 mod 3 = 1
  EXPECT_EQ(played(1), 1u);
  EXPECT_EQ(sm._starCounter, 1);
  sm.PlayStarSound(-1, false, false, 1);  // the rotation: entry 1, then 2
  EXPECT_EQ(played(1), 2u);
  EXPECT_EQ(sm._starCounter, 2);
  sm.PlayStarSound(-1, false, false, 1);
  EXPECT_EQ(played(2), 1u);
  EXPECT_EQ(sm._starCounter, 0);

  sm.Collect = {MakeSound(1), MakeSound(1)};
  // Three plays over two entries go 0, 1, 0, so the first is heard twice.
  for (int i = 0; i < 3; ++i) sm.PlayCollectSound(false, false, 1);
  EXPECT_EQ(audio->VolumesOf(*sm.Collect[0]->Clip).size(), 2u);
  EXPECT_EQ(audio->VolumesOf(*sm.Collect[1]->Clip).size(), 1u);
}

TEST_F(SoundManagerTest, MisconfiguredSoundsAreSkippedWithAnErrorAndCountsNeverLeak) {
  SoundManager& sm = Build();
  Frames(1);
  engine::Log::SetEcho(false);
  // A Sound without a clip, then a collect list that was never filled: each logs one error. With
  // the echo off the errors are still recorded, which the count below relies on.
  sm.PlaySound(std::make_shared<Sound>(), false, true, 1);
  sm.PlayCollectSound(false, true, 1);
  engine::Log::SetEcho(true);
  EXPECT_EQ(engine::Log::Errors().size(), 2u);

  // A copy cut short when the manager's object is deactivated is still counted out.
  sm.PlaySound(sm.Coin, false, true, 1);
  EXPECT_EQ(sm.Coin->SimultaneousPlayCount, 1);
  sm.GetSceneObject().SetActive(false);
  // No frame has run since the play, so it is the deactivation itself that brings the count back
  // to 0.
  EXPECT_EQ(sm.Coin->SimultaneousPlayCount, 0);
}

}  // namespace
