#include "game/player/humanoid_skeleton.h"

#include <vector>

namespace player {
namespace {

using engine::Vec3;

// A figure 1.9 tall, arms 0.69 long from shoulders 0.25 off the middle, legs 0.95 long. Sensors
// are wider than half a wall block (0.2), so each one always crosses a block's side wall while it
// sits in undug wall.
constexpr float kSensor = 0.24f;
const std::array<BoneSpec, kBoneCount> kSkeleton{{
    {"Hips", -1, {0, 0.95f, 0}, {0.38f, 0.2f, 0.2f}, {0, 0, 0}, {0.12f, 0.26f, {0, 0, 0}, 3}, kSensor},
    {"Spine", 0, {0, 0.1f, 0}, {0.3f, 0.2f, 0.18f}, {0, 0.1f, 0}, {0.12f, 0.24f, {0, 0.1f, 0}, 3}, kSensor},
    {"Chest", 1, {0, 0.2f, 0}, {0.42f, 0.3f, 0.22f}, {0, 0.15f, 0}, {0.16f, 0.36f, {0, 0.17f, 0}, 5}, kSensor},
    {"Neck", 2, {0, 0.3f, 0}, {0.08f, 0.08f, 0.08f}, {0, 0.04f, 0}, {}, 0},
    {"Head", 3, {0, 0.08f, 0}, {0.22f, 0.26f, 0.24f}, {0, 0.13f, 0}, {0.12f, 0.3f, {0, 0.12f, 0}, 2}, kSensor},
    {"UpperArm.L", 2, {-0.25f, 0.26f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}, {0.05f, 0.3f, {0, -0.15f, 0}, 1.5f}, kSensor},
    {"LowerArm.L", 5, {0, -0.3f, 0}, {0.09f, 0.27f, 0.09f}, {0, -0.135f, 0}, {0.05f, 0.39f, {0, -0.195f, 0}, 1}, kSensor},
    {"Hand.L", 6, {0, -0.27f, 0}, {0.08f, 0.12f, 0.06f}, {0, -0.06f, 0}, {}, kSensor},
    {"UpperArm.R", 2, {0.25f, 0.26f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}, {0.05f, 0.3f, {0, -0.15f, 0}, 1.5f}, kSensor},
    {"LowerArm.R", 8, {0, -0.3f, 0}, {0.09f, 0.27f, 0.09f}, {0, -0.135f, 0}, {0.05f, 0.39f, {0, -0.195f, 0}, 1}, kSensor},
    {"Hand.R", 9, {0, -0.27f, 0}, {0.08f, 0.12f, 0.06f}, {0, -0.06f, 0}, {}, kSensor},
    {"UpperLeg.L", 0, {-0.12f, -0.05f, 0}, {0.14f, 0.42f, 0.14f}, {0, -0.21f, 0}, {0.07f, 0.42f, {0, -0.21f, 0}, 3}, kSensor},
    {"LowerLeg.L", 11, {0, -0.42f, 0}, {0.11f, 0.4f, 0.11f}, {0, -0.2f, 0}, {0.06f, 0.48f, {0, -0.24f, 0}, 2}, kSensor},
    {"Foot.L", 12, {0, -0.4f, 0}, {0.1f, 0.08f, 0.22f}, {0, -0.04f, 0.05f}, {}, kSensor},
    {"UpperLeg.R", 0, {0.12f, -0.05f, 0}, {0.14f, 0.42f, 0.14f}, {0, -0.21f, 0}, {0.07f, 0.42f, {0, -0.21f, 0}, 3}, kSensor},
    {"LowerLeg.R", 14, {0, -0.42f, 0}, {0.11f, 0.4f, 0.11f}, {0, -0.2f, 0}, {0.06f, 0.48f, {0, -0.24f, 0}, 2}, kSensor},
    {"Foot.R", 15, {0, -0.4f, 0}, {0.1f, 0.08f, 0.22f}, {0, -0.04f, 0.05f}, {}, kSensor},
}};

std::vector<std::string> MakePaths() {
  std::vector<std::string> paths(kBoneCount);
  for (std::size_t i = 0; i < kBoneCount; ++i) {
    const BoneSpec& def = kSkeleton[i];
    paths[i] = def.parent < 0 ? def.name : paths[static_cast<std::size_t>(def.parent)] + "/" + def.name;
  }
  return paths;
}

}  // namespace

const std::array<BoneSpec, kBoneCount>& Skeleton() { return kSkeleton; }

const BoneSpec& BoneDef(Bone bone) { return kSkeleton[static_cast<std::size_t>(bone)]; }

const std::string& BonePath(Bone bone) {
  static const std::vector<std::string> paths = MakePaths();
  return paths[static_cast<std::size_t>(bone)];
}

}  // namespace player
