#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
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

TEST(MixerAudioTest, NoDeviceMeansSilenceAndALogLineNotAFailure) {
  engine::Log::Clear();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = engine::OpenAudio(false);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->Description(), "silent");
  EXPECT_TRUE(engine::Log::Errors().empty());
  bool told = false;
  for (const auto& entry : engine::Log::Entries()) told |= entry.message == "audio: playing silently";
  EXPECT_TRUE(told);
  EXPECT_EQ(engine::OpenAudio(true)->Description(), "silent");
}

}  // namespace
