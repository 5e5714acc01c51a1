#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/deferred_audio.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/open_audio.h"
#include "engine/audio/silent_audio.h"
#include "engine/core/log.h"

namespace {

// SDL's dummy driver plays in real time without a device; nothing here waits for a clip to end.
TEST(MixerAudioTest, PlaysPausesAndStopsOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = engine::MixerAudio::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->Description(), "SDL_mixer (dummy)");
  auto clip = engine::AudioClip::FromSamples("tone", std::vector<float>(22050 * 10, 0.1f), 22050);
  const engine::VoiceId music = audio->Play(*clip, 0.5f, true);
  const engine::VoiceId shot = audio->Play(*clip, 1, false);
  ASSERT_NE(music, 0u);
  ASSERT_NE(shot, music);
  EXPECT_TRUE(audio->IsPlaying(music));
  audio->Pause(music);
  EXPECT_FALSE(audio->IsPlaying(music));
  EXPECT_TRUE(audio->IsPlaying(shot));
  audio->Resume(music);
  EXPECT_TRUE(audio->IsPlaying(music));
  audio->Stop(music);
  EXPECT_FALSE(audio->IsPlaying(music));
  EXPECT_TRUE(audio->IsPlaying(shot));
  audio->Stop(shot);
  EXPECT_FALSE(audio->IsPlaying(0));
}

// The app put away stops every voice, whether the device opened before or during the pause; back,
// the voices go on and one the game paused meanwhile stays paused.
TEST(MixerAudioTest, VoicesStopWhileTheAppIsAway) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::DeferredAudio audio;
  auto clip = engine::AudioClip::FromSamples("tone", std::vector<float>(22050 * 10, 0.1f), 22050);
  const engine::VoiceId music = audio.Play(*clip, 0.5f, true);
  audio.OnAppPause(true);
  audio.Open();
  audio.AwaitDevice();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(audio.Description(), "SDL_mixer (dummy)");
  EXPECT_FALSE(audio.IsPlaying(music));
  audio.OnAppPause(false);
  EXPECT_TRUE(audio.IsPlaying(music));
  const engine::VoiceId shot = audio.Play(*clip, 1, false);
  audio.Pause(music);
  audio.OnAppPause(true);
  EXPECT_FALSE(audio.IsPlaying(shot));
  audio.OnAppPause(false);
  EXPECT_TRUE(audio.IsPlaying(shot));
  EXPECT_FALSE(audio.IsPlaying(music));
}

TEST(MixerAudioTest, NoDeviceMeansSilenceAndALogLineNotAFailure) {
  engine::Log::Clear();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::DeferredAudio audio;
  auto clip = engine::AudioClip::FromSamples("tone", std::vector<float>(2205, 0.1f), 22050);
  const engine::VoiceId music = audio.Play(*clip, 1, true);
  audio.Open();
  audio.AwaitDevice();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audio.Description(), "silent");
  EXPECT_TRUE(audio.IsPlaying(music));  // still keeping time
  EXPECT_TRUE(engine::Log::Errors().empty());
  bool told = false;
  for (const auto& entry : engine::Log::Entries()) told |= entry.message == "audio: playing silently";
  EXPECT_TRUE(told);
  EXPECT_EQ(engine::OpenAudio(true)->Description(), "silent");
}

// What plays before the device is up, also while it opens, starts on it then: live voices (paused
// ones paused), not stopped ones; and voices started later never take the id of an earlier one.
TEST(MixerAudioTest, DeferredVoicesMoveOntoTheDeviceWhenItOpens) {
  engine::DeferredAudio audio;
  EXPECT_EQ(audio.Description(), "silent until the first frame");
  std::vector<engine::VoiceId> voices;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    auto clip = engine::AudioClip::FromSamples("tone", std::vector<float>(22050 * 10, 0.1f), 22050);
    voices.push_back(audio.Play(*clip, 0.5f, true));
    audio.Open();
    for (int i = 0; i < 2; ++i) voices.push_back(audio.Play(*clip, 0.5f, true));
  }  // the clip is gone before the device is taken
  audio.Pause(voices[1]);
  audio.Stop(voices[2]);
  audio.AwaitDevice();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audio.Description(), "SDL_mixer (dummy)");
  EXPECT_TRUE(audio.IsPlaying(voices[0]));
  EXPECT_FALSE(audio.IsPlaying(voices[1]));
  EXPECT_FALSE(audio.IsPlaying(voices[2]));
  audio.Resume(voices[1]);
  EXPECT_TRUE(audio.IsPlaying(voices[1]));
  auto clip = engine::AudioClip::FromSamples("shot", std::vector<float>(22050 * 10, 0.1f), 22050);
  const engine::VoiceId later = audio.Play(*clip, 1, false);
  EXPECT_GT(later, voices[2]);
  audio.Stop(voices[0]);
  EXPECT_FALSE(audio.IsPlaying(voices[0]));
  EXPECT_TRUE(audio.IsPlaying(later));
  EXPECT_TRUE(audio.IsPlaying(voices[1]));
}

// A clip waiting for the device is synthesised on the thread that opens it, not by the frame that
// then takes the device.
TEST(MixerAudioTest, AWaitingClipIsMadeReadyOffTheFrameThread) {
  std::thread::id renderedOn;
  auto clip = engine::AudioClip::Rendered("tone", 22050, 22050, [&renderedOn] {
    renderedOn = std::this_thread::get_id();
    return std::vector<float>(22050, 0.1f);
  });
  engine::DeferredAudio audio;
  const engine::VoiceId voice = audio.Play(*clip, 1, true);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio.Open();
  audio.AwaitDevice();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(audio.Description(), "SDL_mixer (dummy)");
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_NE(renderedOn, std::thread::id());
  EXPECT_NE(renderedOn, std::this_thread::get_id());
}

}  // namespace
