#pragma once
// A small synthesiser for the game's sounds: notes with a waveform, an optional pitch glide and an
// attack/release envelope, mixed into one mono buffer.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Noise };

struct Note {
  float start = 0;      // seconds
  float duration = 0.1f;
  float frequency = 440;
  float endFrequency = 0;  // glides linearly to this pitch when above 0
  float amplitude = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;  // seconds of linear fade-in
  float release = 0.05f;  // seconds of linear fade-out, ending with the note
};

inline constexpr int kSampleRate = 22050;

// The pitch of a MIDI note number (69 = A4 = 440 Hz).
float MidiToFrequency(int note);

// Mixes the notes into a buffer of `length` seconds (at least as long as the last note).
std::vector<float> Render(const std::vector<Note>& notes, float length = 0, int sampleRate = kSampleRate);
// How many samples Render makes of these notes.
int SampleCount(const std::vector<Note>& notes, float length = 0, int sampleRate = kSampleRate);

// The notes as a clip, rendered when it is first played.
std::shared_ptr<AudioClip> MakeClip(std::string name, const std::vector<Note>& notes, float length = 0);

// A one-pole low-pass filter in place: noise through it loses its hiss above `cutoff` Hz.
void LowPass(std::vector<float>& samples, float cutoff, int sampleRate = kSampleRate);
// Scales the samples so that the loudest one reaches `peak` (silence stays silent).
void Normalize(std::vector<float>& samples, float peak);

}  // namespace engine::synth
