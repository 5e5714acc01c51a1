/*
 * Render adds notes into one mono buffer sized by SampleCount, each contribution being amplitude
 * times envelope times oscillator. MakeClip works out the sample count at once but leaves the
 * rendering to a callback. LowPass and Normalize then reshape finished samples in place.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::synth {
namespace {

// The phase counts cycles, not radians. Noise ignores it and advances the caller's state instead,
// which must not be 0: xorshift would stay there.
float Oscillator(Wave wave, double phase, std::uint32_t& noise) {
  const double frac = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * frac));
    case Wave::Square: return frac < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle: return static_cast<float>(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
    case Wave::Noise:
      // xorshift: the same noise every run, so generated clips are reproducible.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0;
}

// Where the fades overlap the smaller gain wins, so a note shorter than its release never reaches
// full level: 0.04 s long with a release of 0.05, it is at 0.4 after 0.02 s.
float Envelope(const Note& n, float t) {
  float gain = 1;
  if (n.attack > 0 && t < n.attack) gain = t / n.attack;
  const float untilEnd = n.duration - t;
  if (n.release > 0 && untilEnd < n.release) gain = std::min(gain, std::max(untilEnd, 0.0f) / n.release);
  return gain;
}

}  // namespace

// Twelve notes double the pitch: 81 gives 880 Hz, 57 gives 220.
float MidiToFrequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

int SampleCount(const std::vector<Note>& notes, float length, int sampleRate) {
  for (const Note& n : notes) length = std::max(length, n.start + n.duration);
  return static_cast<int>(std::ceil(std::max(length, 0.0f) * static_cast<float>(sampleRate)));
}

std::vector<float> Render(const std::vector<Note>& notes, float length, int sampleRate) {
  std::vector<float> out(static_cast<std::size_t>(SampleCount(notes, length, sampleRate)), 0.0f);
  // One noise state runs through the whole list, so reordering noise notes changes their samples.
  std::uint32_t noise = 0x9e3779b9u;
  const double dt = 1.0 / sampleRate;
  for (const Note& n : notes) {
    const auto first = static_cast<std::size_t>(std::max(n.start, 0.0f) * static_cast<float>(sampleRate));
    const auto count = static_cast<std::size_t>(std::max(n.duration, 0.0f) * static_cast<float>(sampleRate));
    // In Hz per second: 440 to 880 over half a second is 880.
    const double glide = n.endFrequency > 0 ? (n.endFrequency - n.frequency) / std::max(n.duration, 1e-6f) : 0.0;
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const float t = static_cast<float>(static_cast<double>(i) * dt);
      out[first + i] += n.amplitude * Envelope(n, t) * Oscillator(n.wave, phase, noise);
      // Summing the phase step by step keeps the wave unbroken while the pitch glides.
      phase += (n.frequency + glide * t) * dt;
    }
  }
  return out;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, const std::vector<Note>& notes, float length) {
  // The notes are captured by value because the callback may run after the caller's list is gone.
  return AudioClip::Rendered(std::move(name), SampleCount(notes, length), kSampleRate, [notes, length] { return Render(notes, length); });
}

void LowPass(std::vector<float>& samples, float cutoff, int sampleRate) {
  // The share of the gap to the input closed at each sample: about 0.25 for 1000 Hz at 22050.
  const float alpha = 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
  float y = 0;
  for (float& s : samples) s = y += alpha * (s - y);
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0)
    for (float& s : samples) s *= peak / loudest;
}

}  // namespace engine::synth
