/*
 * Describes the game's sounds as lists of timed notes and turns them into clips. Tone and Glide
 * fill in single notes; Background and Scrape compute longer lists of them, while Make writes out
 * the short effects and gathers everything in one SoundClips. GameSoundClips runs Make on its
 * first call and returns the same set from then on, so callers share the clips.
 */
#include "game/scene/sound_clips.h"

#include <cstdint>
#include <utility>

#include "engine/audio/synth.h"

namespace scene {
namespace {

using engine::synth::MakeClip;
using engine::synth::MidiToFrequency;
using engine::synth::Note;
using engine::synth::Wave;

// Noise notes pass a frequency of 0, since noise has no pitch.
Note Tone(float start, float duration, float frequency, float amplitude, Wave wave, float release = 0.05f) {
  Note n;
  n.start = start;
  n.duration = duration;
  n.frequency = frequency;
  n.amplitude = amplitude;
  n.wave = wave;
  n.release = release;
  return n;
}

// A tone whose pitch moves from one frequency to another, with half its duration as the release.
Note Glide(float start, float duration, float from, float to, float amplitude, Wave wave) {
  Note n = Tone(start, duration, from, amplitude, wave, duration * 0.5f);
  n.endFrequency = to;
  return n;
}

// C, A minor, F, G at 120 beats a minute: four bars of two seconds, melody in eighths over a pulsing bass.
std::shared_ptr<engine::AudioClip> Background() {
  // At 120 beats a minute a beat lasts 0.5 s, so an eighth lasts 0.25 s.
  constexpr float kEighth = 0.25f;
  // Melody as (note, eighths held); 0 is a rest.
  const std::vector<std::pair<int, int>> melody = {
      {72, 1}, {76, 1}, {79, 1}, {76, 1}, {74, 1}, {76, 1}, {72, 2},
      {69, 1}, {72, 1}, {76, 1}, {72, 1}, {74, 1}, {72, 1}, {69, 2},
      {65, 1}, {69, 1}, {72, 1}, {69, 1}, {74, 1}, {72, 1}, {69, 1}, {67, 1},
      {67, 1}, {71, 1}, {74, 1}, {71, 1}, {74, 1}, {76, 1}, {79, 1}, {0, 1},
  };
  std::vector<Note> notes;
  float t = 0;
  for (const auto& [note, eighths] : melody) {
    const float length = kEighth * static_cast<float>(eighths);
    // Sounds for nine tenths of its length, so repeated notes stay apart. A rest adds no note but
    // still moves the time on.
    if (note) notes.push_back(Tone(t, length * 0.9f, MidiToFrequency(note), 0.12f, Wave::Square));
    t += length;
  }
  // One root for each bar: C, A, F and G.
  const int roots[] = {48, 45, 41, 43};
  for (int bar = 0; bar < 4; ++bar)
    for (int i = 0; i < 8; ++i) {
      // Even eighths play the root and odd ones the octave above, so the first bar alternates 48
      // and 60.
      const int note = roots[bar] + (i % 2 ? 12 : 0);
      notes.push_back(Tone(static_cast<float>(bar * 8 + i) * kEighth, kEighth * 0.8f, MidiToFrequency(note), 0.25f, Wave::Triangle));
    }
  // The melody's 32 eighths and the bass's four bars both fill exactly 8 s. A change to either
  // must keep that sum, or the loop gains a gap or loses its beat.
  return MakeClip("Background", notes, 8);
}

// Grit: short bursts of noise at uneven loudness, one every 11 ms, through a low-pass filter whose
// cutoff sets how bright the scrape sounds. Nothing sounds across the loop's seam, so it loops cleanly.
std::shared_ptr<engine::AudioClip> Scrape(const char* name, float cutoff) {
  constexpr float kLength = 0.66f, kGrainGap = 0.011f;
  // The fixed start value gives the same run of numbers on every call, so the slow and fast
  // scrapes share their grains and differ only in brightness.
  std::uint32_t seed = 12345;
  auto unit = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Drops the low 8 bits and divides the other 24 by 2^24, which gives a value from 0 up to but
    // not including 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Note> grains;
  // A grain lasts less than 0.04 s, so the margin of 0.05 s keeps it inside the loop: the last one
  // starts near 0.605 s and ends before 0.645 s.
  for (float t = 0; t + 0.05f < kLength; t += kGrainGap) {
    Note grain = Tone(t, 0.02f + 0.02f * unit(), 0, 0.2f + 0.3f * unit(), Wave::Noise, 0.012f);
    grain.attack = 0.004f;
    grains.push_back(grain);
  }
  // The grains and the cutoff are captured by copy because the rendering can run after this
  // function has returned.
  return engine::AudioClip::Rendered(name, engine::synth::SampleCount(grains, kLength), engine::synth::kSampleRate, [grains, cutoff] {
    std::vector<float> samples = engine::synth::Render(grains, kLength);
    engine::synth::LowPass(samples, cutoff);
    // The second pass makes the cut above the cutoff steeper. The level is set last, since
    // filtering changes it.
    engine::synth::LowPass(samples, cutoff);
    engine::synth::Normalize(samples, 0.6f);
    return samples;
  });
}

SoundClips Make() {
  SoundClips c;
  c.background = Background();
  // Two rising notes, the second starting as the first ends and ringing four times as long.
  c.coin = MakeClip("Coin", {Tone(0, 0.08f, MidiToFrequency(83), 0.3f, Wave::Square, 0.01f),
                             Tone(0.08f, 0.32f, MidiToFrequency(88), 0.3f, Wave::Square, 0.25f)});
  c.button = MakeClip("Button", {Tone(0, 0.015f, 0, 0.4f, Wave::Noise, 0.01f), Tone(0, 0.04f, 1800, 0.3f, Wave::Sine, 0.035f)});
  c.tick = MakeClip("Tick", {Tone(0, 0.05f, 1200, 0.35f, Wave::Sine, 0.04f)});
  // Three falling notes of a quarter second each, then a slide further down from 0.75 s to 1.45 s.
  c.gameOver = MakeClip("GameOver", {Tone(0, 0.25f, MidiToFrequency(67), 0.35f, Wave::Triangle),
                                     Tone(0.25f, 0.25f, MidiToFrequency(63), 0.35f, Wave::Triangle),
                                     Tone(0.5f, 0.25f, MidiToFrequency(60), 0.35f, Wave::Triangle),
                                     Glide(0.75f, 0.7f, MidiToFrequency(55), MidiToFrequency(50), 0.35f, Wave::Triangle)});
  std::vector<Note> fanfare;
  const int arpeggio[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // The notes start 0.1 s apart; the last is held for 0.4 s, so the fanfare ends at 0.7 s. Each
    // is doubled an octave higher by a softer sine.
    const float length = i == 3 ? 0.4f : 0.1f;
    fanfare.push_back(Tone(0.1f * static_cast<float>(i), length, MidiToFrequency(arpeggio[i]), 0.2f, Wave::Square));
    fanfare.push_back(Tone(0.1f * static_cast<float>(i), length, MidiToFrequency(arpeggio[i] + 12), 0.15f, Wave::Sine));
  }
  c.rewarded = MakeClip("Rewarded", fanfare);
  c.divide = MakeClip("Divide", {Glide(0, 0.25f, 900, 300, 0.35f, Wave::Sine), Tone(0, 0.2f, 0, 0.08f, Wave::Noise, 0.15f)});
  c.scrapeSlow = Scrape("ScrapeSlow", 450);
  c.scrapeFast = Scrape("ScrapeFast", 2400);
  c.freeze = MakeClip("Freeze", {Tone(0, 0.012f, 0, 0.3f, Wave::Noise, 0.01f), Glide(0, 0.1f, 1800, 2600, 0.2f, Wave::Sine),
                                 Tone(0.06f, 0.3f, MidiToFrequency(100), 0.15f, Wave::Sine, 0.25f)});
  c.budgetWarning = MakeClip("BudgetWarning", {Tone(0, 0.07f, MidiToFrequency(83), 0.2f, Wave::Square, 0.02f),
                                               Tone(0.12f, 0.07f, MidiToFrequency(83), 0.2f, Wave::Square, 0.02f)});
  for (int i = 0; i < 3; ++i) {
    // Each blip sweeps up one octave: 600 to 1200, 700 to 1400 and 800 to 1600.
    const float base = 600.0f + 100.0f * static_cast<float>(i);
    c.collect.push_back(MakeClip("Collect", {Glide(0, 0.12f, base, base * 2, 0.3f, Wave::Sine)}));
  }
  // A major scale over one octave; the order matters, as the clips are stored in rising pitch.
  const int scale[] = {72, 74, 76, 77, 79, 81, 83, 84};
  for (int note : scale)
    c.stars.push_back(MakeClip("Star", {Tone(0, 0.2f, MidiToFrequency(note), 0.25f, Wave::Triangle, 0.15f),
                                        Tone(0, 0.2f, MidiToFrequency(note + 12), 0.1f, Wave::Sine, 0.15f)}));
  return c;
}

}  // namespace

const SoundClips& GameSoundClips() {
  // Built on the first call; the language guarantees that this happens once, even with several
  // threads. The reference stays valid until the program exits.
  static const SoundClips clips = Make();
  return clips;
}

}  // namespace scene
