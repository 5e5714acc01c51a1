/*
 * Plays clips through an AudioSource on the silent audio system, where game time passes as the
 * engine steps, and checks when the source counts as playing. A test gives the source a clip,
 * starts it, moves time on with Frames() and asks IsPlaying(). With frames of 0.1 s, a 0.5 s clip
 * spans five of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio.h"
#include "engine/engine/engine.h"

namespace {

std::shared_ptr<engine::AudioClip> Clip(float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 1000), 0.25f);
  return engine::AudioClip::FromSamples("test", samples, 1000);
}

// 1/10 s frames make clip lengths easy to count in frames.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The options are filled by a lambda called on the spot, as the engine needs them when it is
  // constructed. The engine must stay declared first: the two members below are initialised from
  // it.
  engine::Engine engine{[] {
    engine::EngineOptions o;
    o.fixedFrameTime = 0.1f;
    return o;
  }()};
  engine::SilentAudio* audio = engine.AddSystem(std::make_unique<engine::SilentAudio>());
  engine::AudioSource* source = engine.GetScene().CreateObject("speaker")->AddComponent<engine::AudioSource>();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInGameTime) {
  source->SetClip(Clip(0.5f));
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Frames(4);
  EXPECT_TRUE(source->IsPlaying());
  // 0.4 s is still inside the clip and 0.6 s is past it; the exact end at 0.5 s is not tested, as
  // rounding could decide it.
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(true);
  source->Play();
  Frames(20);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndUnPauseGoesOn) {
  source->SetClip(Clip(0.5f));
  source->Play();
  Frames(3);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  Frames(50);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Frames(1);
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);
  EXPECT_FALSE(source->IsPlaying()) << "0.3 s before the pause and 0.3 s after cover the 0.5 s clip";
  source->UnPause();
  EXPECT_FALSE(source->IsPlaying()) << "a finished clip does not resume";
}

TEST_F(AudioSourceTest, OneShotsInterruptNothing) {
  source->SetClip(Clip(1));
  source->Play();
  source->PlayOneShot(Clip(0.1f));
  source->PlayOneShot(Clip(0.1f), 0.5f);
  // Both one-shots end within these 0.3 s, while the source's own 1 s clip still plays.
  Frames(3);
  EXPECT_TRUE(source->IsPlaying());
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DeactivationSilencesTheSourceAndACloneStartsSilent) {
  source->SetClip(Clip(1));
  source->SetVolume(2);
  EXPECT_EQ(source->GetVolume(), 1);
  source->SetMute(true);
  source->Play();
  EXPECT_TRUE(source->IsPlaying()) << "a muted source plays silently";
  // The clone takes over the settings and the clip, but not the playback in progress.
  auto* copy = engine.GetScene().Instantiate(source->GetSceneObject())->GetComponent<engine::AudioSource>();
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_TRUE(copy->GetMute());
  EXPECT_EQ(copy->GetClip(), source->GetClip());
  source->GetSceneObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
