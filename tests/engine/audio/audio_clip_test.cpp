/*
 * Checks how samples become sound data: AudioClip wraps floats in a 16-bit mono WAV, taking them
 * ready made or from a function run when the WAV is first asked for, and the synth renders notes
 * into such floats, filters them and sets their level. SDL itself parses one WAV, so the header is
 * judged by an independent reader. Low sample rates such as 1000 a second keep times easy to turn
 * into sample indexes.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace {

TEST(AudioClipTest, IsAWavThatSdlReads) {
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 2.0f, 0.5f};
  auto clip = engine::AudioClip::FromSamples("five", samples, 8000);
  EXPECT_FLOAT_EQ(clip->Length(), 5.0f / 8000.0f);
  const auto& wav = clip->Wav();
  SDL_AudioSpec loaded{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 has SDL close the reader, which does not copy the WAV, so the clip must outlive this
  // call. The buffer is a separate allocation that SDL_FreeWAV releases.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &loaded, &buffer, &length), nullptr)
      << SDL_GetError();
  EXPECT_EQ(loaded.freq, 8000);
  EXPECT_EQ(loaded.channels, 1);
  EXPECT_EQ(loaded.format, AUDIO_S16LSB);
  ASSERT_EQ(length, 10u);
  const auto* pcm = reinterpret_cast<const Sint16*>(buffer);
  // Samples are clamped to -1..1, scaled by 32767 and rounded: 2 becomes 32767, and 0.5 gives
  // 16383.5, stored as 16384.
  EXPECT_EQ(std::vector<Sint16>(pcm, pcm + 5), (std::vector<Sint16>{0, 32767, -32767, 32767, 16384}));
  SDL_FreeWAV(buffer);
}

TEST(AudioClipTest, ARenderedClipRendersOnceWhenFirstLoadedAndMatchesItsSamples) {
  const std::vector<float> samples = {0.25f, -0.5f, 1.0f};
  int renders = 0;
  auto clip = engine::AudioClip::Rendered("three", 3, 8000, [&] {
    ++renders;
    return samples;
  });
  EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 8000.0f);
  EXPECT_EQ(renders, 0) << "its length is known before it is rendered";
  EXPECT_EQ(clip->Wav(), engine::AudioClip::FromSamples("three", samples, 8000)->Wav());
  clip->Wav();
  EXPECT_EQ(renders, 1);

  engine::synth::Note note;
  note.start = 0.5f;
  note.duration = 0.25f;
  EXPECT_EQ(engine::synth::MakeClip("note", {note}, 0)->Wav().size(), 44 + 2 * engine::synth::Render({note}).size());
  // The note ends at 0.75 s, but the asked length of 2 s is longer: 2 x 1000 samples.
  EXPECT_EQ(engine::synth::SampleCount({note}, 2, 1000), 2000);
}

TEST(SynthTest, NotesSoundOnlyInTheirTimeAndPitch) {
  EXPECT_FLOAT_EQ(engine::synth::MidiToFrequency(69), 440);
  EXPECT_FLOAT_EQ(engine::synth::MidiToFrequency(81), 880);
  engine::synth::Note note;
  note.start = 0.5f;
  note.duration = 0.25f;
  note.frequency = 100;
  note.amplitude = 0.8f;
  note.wave = engine::synth::Wave::Square;
  const auto samples = engine::synth::Render({note}, 0, 1000);
  ASSERT_EQ(samples.size(), 750u);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + 500, [](float s) { return s == 0; }));
  // A 100 Hz square at 1000 samples/s: five samples up, five down, at full amplitude past the attack.
  EXPECT_FLOAT_EQ(samples[520], 0.8f);
  // The note starts at sample 500 and a period is ten samples, so 520 opens the third period and
  // 525 its lower half.
  EXPECT_FLOAT_EQ(samples[525], -0.8f);
  EXPECT_EQ(engine::synth::Render({note}, 2, 1000).size(), 2000u) << "a longer length pads with silence";
  EXPECT_LT(std::abs(samples.back()), 0.05f) << "the release fades the note out";
}

TEST(SynthTest, ALowPassKeepsASteadyLevelAndStopsAFastWobbleAndNormalizeSetsThePeak) {
  std::vector<float> steady(2000, 0.5f), wobble(2000);
  for (std::size_t i = 0; i < wobble.size(); ++i) wobble[i] = i % 2 ? 0.5f : -0.5f;
  engine::synth::LowPass(steady, 200, 22050);
  engine::synth::LowPass(wobble, 200, 22050);
  EXPECT_NEAR(steady.back(), 0.5f, 0.001f);
  EXPECT_LT(std::abs(wobble.back()), 0.05f) << "11 kHz through a 200 Hz filter";

  std::vector<float> samples{0.1f, -0.4f, 0.2f};
  // The loudest sample is -0.4, so all are multiplied by 0.8 / 0.4 = 2.
  engine::synth::Normalize(samples, 0.8f);
  EXPECT_FLOAT_EQ(samples[1], -0.8f);
  EXPECT_FLOAT_EQ(samples[0], 0.2f);
  std::vector<float> silence(4, 0.0f);
  // With a peak of 0 that division would lead to NaN, which equals nothing, so silence has to come
  // back as it was.
  engine::synth::Normalize(silence, 0.8f);
  EXPECT_EQ(silence, std::vector<float>(4, 0.0f));
}

}  // namespace
