#include "game/player/humanoid_skeleton.h"

#include <vector>

namespace player {
namespace {

using engine::Vec3;

// A figure 1.9 tall, arms 0.69 long from shoulders 0.25 off the middle, legs 0.95 long. Each limb's
// capsule lies a little inside the boxes drawn on its bones, so a hole that clears the silhouette
// clears the body, also where the hole's edge runs along the silhouette's (the soles stand on a seam
// of the wall's blocks).
const std::array<BoneSpec, kBoneCount> kSkeleton{{
    {"Hips", -1, {0, 0.95f, 0}, {0.38f, 0.2f, 0.2f}, {0, 0, 0}, {0.09f, 0.18f, {0, 0, 0}, 3}},
    {"Spine", 0, {0, 0.1f, 0}, {0.3f, 0.2f, 0.18f}, {0, 0.1f, 0}, {0.12f, 0.24f, {0, 0.1f, 0}, 3}},
    {"Chest", 1, {0, 0.2f, 0}, {0.42f, 0.3f, 0.22f}, {0, 0.15f, 0}, {0.14f, 0.28f, {0, 0.15f, 0}, 5}},
    {"Neck", 2, {0, 0.3f, 0}, {0.08f, 0.08f, 0.08f}, {0, 0.04f, 0}, {}},
    {"Head", 3, {0, 0.08f, 0}, {0.22f, 0.26f, 0.24f}, {0, 0.13f, 0}, {0.1f, 0.24f, {0, 0.13f, 0}, 2}},
    {"UpperArm.L", 2, {-0.25f, 0.26f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}, {0.04f, 0.28f, {0, -0.15f, 0}, 1.5f}},
    {"LowerArm.L", 5, {0, -0.3f, 0}, {0.09f, 0.27f, 0.09f}, {0, -0.135f, 0}, {0.035f, 0.37f, {0, -0.195f, 0}, 1}},
    {"Hand.L", 6, {0, -0.27f, 0}, {0.08f, 0.12f, 0.06f}, {0, -0.06f, 0}, {}},
    {"UpperArm.R", 2, {0.25f, 0.26f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}, {0.04f, 0.28f, {0, -0.15f, 0}, 1.5f}},
    {"LowerArm.R", 8, {0, -0.3f, 0}, {0.09f, 0.27f, 0.09f}, {0, -0.135f, 0}, {0.035f, 0.37f, {0, -0.195f, 0}, 1}},
    {"Hand.R", 9, {0, -0.27f, 0}, {0.08f, 0.12f, 0.06f}, {0, -0.06f, 0}, {}},
    {"UpperLeg.L", 0, {-0.12f, -0.05f, 0}, {0.14f, 0.42f, 0.14f}, {0, -0.21f, 0}, {0.06f, 0.4f, {0, -0.21f, 0}, 3}},
    {"LowerLeg.L", 11, {0, -0.42f, 0}, {0.11f, 0.4f, 0.11f}, {0, -0.2f, 0}, {0.045f, 0.46f, {0, -0.23f, 0}, 2}},
    {"Foot.L", 12, {0, -0.4f, 0}, {0.1f, 0.08f, 0.22f}, {0, -0.04f, 0.05f}, {}},
    {"UpperLeg.R", 0, {0.12f, -0.05f, 0}, {0.14f, 0.42f, 0.14f}, {0, -0.21f, 0}, {0.06f, 0.4f, {0, -0.21f, 0}, 3}},
    {"LowerLeg.R", 14, {0, -0.42f, 0}, {0.11f, 0.4f, 0.11f}, {0, -0.2f, 0}, {0.045f, 0.46f, {0, -0.23f, 0}, 2}},
    {"Foot.R", 15, {0, -0.4f, 0}, {0.1f, 0.08f, 0.22f}, {0, -0.04f, 0.05f}, {}},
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
