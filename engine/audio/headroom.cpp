/*
 * Keeps the summed loudness of the channels under kCeiling by scaling their samples. The game
 * thread writes one loudness per channel; the audio thread sums them in Gain() and ramps each
 * buffer in Apply towards the result. loudest_ and fresh_ are atomic because both threads touch
 * them, while applied_ belongs to the audio thread once constructed.
 */
#include "engine/audio/headroom.h"

#include <algorithm>
#include <cmath>

namespace engine {

Headroom::Headroom(int channels)
    : channels_(std::max(channels, 0)),
      loudest_(std::make_unique<std::atomic<float>[]>(static_cast<std::size_t>(channels_))),
      fresh_(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(channels_))),
      applied_(std::make_unique<float[]>(static_cast<std::size_t>(channels_))) {
  for (int i = 0; i < channels_; ++i) {
    loudest_[static_cast<std::size_t>(i)] = 0;
    fresh_[static_cast<std::size_t>(i)] = true;
    applied_[static_cast<std::size_t>(i)] = 1;
  }
}

void Headroom::Start(int channel, float loudest) {
  if (channel < 0 || channel >= channels_) return;
  fresh_[static_cast<std::size_t>(channel)] = true;
  SetLoudest(channel, loudest);
}

void Headroom::SetLoudest(int channel, float loudest) {
  if (channel >= 0 && channel < channels_) loudest_[static_cast<std::size_t>(channel)] = std::max(loudest, 0.0f);
}

float Headroom::Gain() const {
  float sum = 0;
  for (int i = 0; i < channels_; ++i) sum += loudest_[static_cast<std::size_t>(i)].load(std::memory_order_relaxed);
  // Channels at 0.8 and 0.7 sum to 1.5, so every channel is scaled by 0.6.
  return sum > kCeiling ? kCeiling / sum : 1.0f;
}

void Headroom::Apply(int channel, std::span<std::int16_t> samples) {
  if (channel < 0 || channel >= channels_ || samples.empty()) return;
  const auto c = static_cast<std::size_t>(channel);
  const float target = Gain();
  // Down at once, so no sample of the buffer goes past the ceiling; up gradually, so it does not click.
  float from = fresh_[c].exchange(false) ? target : std::min(applied_[c], target);
  applied_[c] = target;
  if (from == 1 && target == 1) return;
  // The gain steps before each sample, so the last one lands on target: from 0.6 to 1 over 4
  // samples gives 0.7, 0.8, 0.9, 1.
  const float step = (target - from) / static_cast<float>(samples.size());
  for (std::int16_t& s : samples) {
    from += step;
    s = static_cast<std::int16_t>(std::lround(static_cast<float>(s) * from));
  }
}

}  // namespace engine
