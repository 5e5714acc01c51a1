/*
 * Turns float samples into a WAV image, at once or on first demand. Both factories build the clip
 * through Rendered, which sets its rate and id; FromSamples then encodes straight away, while a
 * clip given a render function stays empty until Wav() runs it. Length comes from the declared
 * sample count, so asking for it never triggers rendering.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  PutTag(wav, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
  // give 200 data bytes, 236 here and 244 in all.
  Put32(wav, 36 + dataBytes);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 16);  // PCM format chunk size
  Put16(wav, 1);   // PCM
  Put16(wav, 1);   // mono
  Put32(wav, static_cast<std::uint32_t>(sampleRate));
  Put32(wav, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
  Put16(wav, 2);   // bytes per frame
  Put16(wav, 16);  // bits per sample
  PutTag(wav, "data");
  Put32(wav, dataBytes);
  for (float s : samples) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    // Full scale is 32767 both ways, so -1 becomes -32767; 0.5 gives 16384, stored low byte first
    // as 00 40.
    Put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
  }
  return wav;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int sampleRate) {
  auto clip = Rendered(std::move(name), static_cast<int>(samples.size()), sampleRate, nullptr);
  clip->wav_ = EncodeWav(samples, clip->sampleRate_);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Rendered(std::string name, int sampleCount, int sampleRate, std::function<std::vector<float>()> render) {
  static std::atomic<std::uint64_t> nextId{1};
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = std::max(sampleRate, 1);
  clip->sampleCount_ = sampleCount;
  clip->render_ = std::move(render);
  clip->id_ = nextId++;
  return clip;
}

// Writes mutable fields without a lock, so two threads must not make a clip's first call together.
const std::vector<std::uint8_t>& AudioClip::Wav() const {
  if (render_) {
    wav_ = EncodeWav(render_(), sampleRate_);
    render_ = nullptr;
  }
  return wav_;
}

float AudioClip::Length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }

}  // namespace engine
