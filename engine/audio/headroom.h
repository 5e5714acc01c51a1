#pragma once
// Headroom for voices that sound together. The mixer adds the channels' samples and clips the sum at
// full scale; a strike, a pair of coins and the music meeting at a fail went past it. Each voice can
// add at most its samples' peak times its volume: while those add up past the ceiling, every channel is
// turned down by the same factor, at once, and back up over one buffer once the sum falls again.
// The game thread says how loud each channel can be; the audio thread scales the channels' samples.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class Headroom {
 public:
  // Of full scale, with a little room for the rounding of the channels' volumes.
  static constexpr float kCeiling = 0.9f;

  explicit Headroom(int channels);

  // A new voice on the channel, at most `loudest` loud: it starts at the mix's gain, not rising to it.
  void Start(int channel, float loudest);
  // The channel's voice changed volume, paused (0), went on or ended (0).
  void SetLoudest(int channel, float loudest);
  // The factor every channel is turned down by now, 1 when the voices fit under the ceiling.
  float Gain() const;
  // One buffer of the channel's samples, scaled by the mix's gain (audio thread).
  void Apply(int channel, std::span<std::int16_t> samples);

 private:
  int channels_;
  std::unique_ptr<std::atomic<float>[]> loudest_;
  std::unique_ptr<std::atomic<bool>[]> fresh_;
  std::unique_ptr<float[]> applied_;  // the gain each channel's last buffer ended at (audio thread)
};

}  // namespace engine
