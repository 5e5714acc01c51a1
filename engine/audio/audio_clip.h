#pragma once
// A sound held in memory: mono 16-bit PCM kept as a WAV file image, which is what the mixer loads.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Samples in [-1, 1] (clipped beyond), one channel, at `sampleRate` samples per second.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int sampleRate);

  const std::string& GetName() const { return name_; }
  // Seconds.
  float Length() const;
  // The whole clip as a RIFF/WAVE file.
  const std::vector<std::uint8_t>& Wav() const { return wav_; }
  // Unique for the life of the process; backends key their loaded copies by it.
  std::uint64_t Id() const { return id_; }

 private:
  AudioClip() = default;

  std::string name_;
  int sampleRate_ = 0;
  int sampleCount_ = 0;
  std::vector<std::uint8_t> wav_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
