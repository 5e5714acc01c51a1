/*
 * Stores keyframes per joint and turns a playing time into a pose. The Add calls append keys
 * through Track, which finds or makes the joint's entry. For playback, ClipTime maps the playing
 * time into the clip, and the Sample functions use Locate to find the two keys around it and blend
 * them. Times before the first key or after the last take that key's value.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Index of the last key at or before t, and the blend toward the next one.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t) {
  // Finds the first key later than t by binary search, which needs ascending times. With keys at
  // 0, 1 and 3 and t = 1.5 that is the key at 3, so the result is index 1 with blend 0.5 / 2 =
  // 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
  if (next == keys.begin()) return {0, 0.0f};
  if (next == keys.end()) return {keys.size() - 1, 0.0f};
  // Of two keys at the same time the second is taken, so a repeated time makes a sudden jump.
  const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0 ? (t - keys[i].time) / span : 1.0f};
}

}  // namespace

// Counts a revision on every call, since the caller is about to add a key. The returned reference
// holds only until another track is added, because push_back may move the elements.
JointTrack& AnimationClip::Track(const std::string& path) {
  ++revision_;
  for (JointTrack& t : tracks)
    if (t.path == path) return t;
  tracks.push_back({path, {}, {}, {}});
  return tracks.back();
}

void AnimationClip::AddRotation(const std::string& path, float time, const Vec3& eulerDegrees) {
  Track(path).rotations.push_back({time, EulerToQuat(eulerDegrees)});
}

void AnimationClip::AddScale(const std::string& path, float time, const Vec3& scale) { Track(path).scales.push_back({time, scale}); }

void AnimationClip::AddPosition(const std::string& path, float time, const Vec3& localPosition) {
  Track(path).positions.push_back({time, localPosition});
}

float AnimationClip::ClipTime(float playingTime) const {
  // Must come first: fmod by zero gives NaN, and clamp needs an upper bound that is not below 0.
  if (length <= 0) return 0;
  if (!loop) return std::clamp(playingTime, 0.0f, length);
  const float t = std::fmod(playingTime, length);
  // fmod keeps the sign of the playing time: in a 2 second clip, -0.5 stays -0.5 and is raised to
  // 1.5.
  return t < 0 ? t + length : t;
}

Quat AnimationClip::SampleRotation(const JointTrack& track, float time) {
  // Locate answers index 0 for an empty list, so this case has to return before the lookup.
  if (track.rotations.empty()) return Quat(1, 0, 0, 0);
  const auto [i, f] = Locate(track.rotations, time);
  if (f <= 0 || i + 1 >= track.rotations.size()) return track.rotations[i].rotation;
  return glm::slerp(track.rotations[i].rotation, track.rotations[i + 1].rotation, f);
}

Vec3 AnimationClip::SampleScale(const JointTrack& track, float time) {
  if (track.scales.empty()) return Vec3(1);
  const auto [i, f] = Locate(track.scales, time);
  if (f <= 0 || i + 1 >= track.scales.size()) return track.scales[i].scale;
  return glm::mix(track.scales[i].scale, track.scales[i + 1].scale, f);
}

Vec3 AnimationClip::SamplePosition(const JointTrack& track, float time) {
  if (track.positions.empty()) return Vec3(0);
  const auto [i, f] = Locate(track.positions, time);
  if (f <= 0 || i + 1 >= track.positions.size()) return track.positions[i].position;
  return glm::mix(track.positions[i].position, track.positions[i + 1].position, f);
}

void AnimationClip::SampleAll(float time, Sample& sample) const {
  // Resizing reuses the caller's buffers, so sampling the same clip again needs no new memory.
  sample.rotations.resize(tracks.size());
  sample.scales.resize(tracks.size());
  sample.positions.resize(tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    sample.rotations[i] = SampleRotation(tracks[i], time);
    sample.scales[i] = SampleScale(tracks[i], time);
    sample.positions[i] = SamplePosition(tracks[i], time);
  }
}

}  // namespace engine
