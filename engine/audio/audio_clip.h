#pragma once
// A sound held in memory: mono 16-bit PCM kept as a WAV file image, which is what the mixer loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Samples in [-1, 1] (clipped beyond), one channel, at `sampleRate` samples per second.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int sampleRate);
  // The same, with the samples made by `render` (which makes `sampleCount` of them) only when the
  // clip is first loaded for playing: synthesised sounds then cost nothing before they are heard,
  // and nothing at all where no sound device plays them.
  static std::shared_ptr<AudioClip> Rendered(std::string name, int sampleCount, int sampleRate, std::function<std::vector<float>()> render);

  const std::string& GetName() const { return name_; }
  // Seconds.
  float Length() const;
  // The whole clip as a RIFF/WAVE file.
  const std::vector<std::uint8_t>& Wav() const;
  // Unique for the life of the process; backends key their loaded copies by it.
  std::uint64_t Id() const { return id_; }

 private:
  AudioClip() = default;

  std::string name_;
  int sampleRate_ = 0;
  int sampleCount_ = 0;
  mutable std::function<std::vector<float>()> render_;  // until Wav() has run it
  mutable std::vector<std::uint8_t> wav_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
