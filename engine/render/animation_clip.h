#pragma once
// Keyframed poses of a transform hierarchy: per joint (a path of child names below the animated
// object, "" for the object itself) local rotations, and optionally local positions and scales, at
// key times.
// Values between keys are interpolated linearly (rotations along the shortest arc).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RotationKey {
  float time = 0;
  Quat rotation{1, 0, 0, 0};
};

struct PositionKey {
  float time = 0;
  Vec3 position{0};
};

struct ScaleKey {
  float time = 0;
  Vec3 scale{1};
};

struct JointTrack {
  std::string path;
  std::vector<RotationKey> rotations;  // by time
  std::vector<ScaleKey> scales;        // by time; empty leaves the scale alone
  std::vector<PositionKey> positions;  // by time; empty leaves the position alone
};

class AnimationClip {
 public:
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  // Changed only through the Add calls below, which count a revision.
  std::vector<JointTrack> tracks;

  // Every track's values at one clip time, by track (a track without keys of a kind gets its default).
  struct Sample {
    std::vector<Quat> rotations;
    std::vector<Vec3> scales;
    std::vector<Vec3> positions;
  };

  // Appends a key to the joint's track (made on first use); keys must come in time order.
  void AddRotation(const std::string& path, float time, const Vec3& eulerDegrees);
  void AddScale(const std::string& path, float time, const Vec3& scale);
  void AddPosition(const std::string& path, float time, const Vec3& localPosition);

  // Clip time for a playing time: wrapped when looping, else held at the end.
  float ClipTime(float playingTime) const;
  static Quat SampleRotation(const JointTrack& track, float time);
  static Vec3 SampleScale(const JointTrack& track, float time);
  static Vec3 SamplePosition(const JointTrack& track, float time);
  // Every track at `time`, into `sample`.
  void SampleAll(float time, Sample& sample) const;
  // Bumped by every key added: a sample taken at another revision is out of date.
  std::uint64_t Revision() const { return revision_; }

 private:
  JointTrack& Track(const std::string& path);

  std::uint64_t revision_ = 0;
};

}  // namespace engine
