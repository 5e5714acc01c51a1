#pragma once
// The humanoid's skeleton: seventeen bones in one table, each with its place under its parent in
// the rest pose (standing, arms hanging), the solid box drawn on it, and the collider size of the
// ragdoll limb it carries, which is also the size of the bump figure's sensor on it. The feet rest on the model's origin; the model
// faces +z, its left side toward -x.
#include <array>
#include <string>

#include "engine/core/math.h"

namespace player {

enum class Bone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  UpperArmL,
  LowerArmL,
  HandL,
  UpperArmR,
  LowerArmR,
  HandR,
  UpperLegL,
  LowerLegL,
  FootL,
  UpperLegR,
  LowerLegR,
  FootR,
};
inline constexpr std::size_t kBoneCount = 17;

// A ragdoll limb: a body with a capsule along the bone's local y that also
// covers the parts hanging from it without a limb of their own (hands, feet, neck).
struct LimbSpec {
  float radius = 0;  // 0: no limb; the part rides on its parent's limb
  float height = 0;  // full length, ends included
  engine::Vec3 center{0};
  float mass = 1;
};

struct BoneSpec {
  const char* name;
  int parent;                 // index of the parent bone; -1: the model itself
  engine::Vec3 restPosition;  // in the parent's space
  engine::Vec3 partSize;      // the box drawn on the bone
  engine::Vec3 partCenter;    // the box's centre in the bone's space
  LimbSpec limb;
};

const std::array<BoneSpec, kBoneCount>& Skeleton();
const BoneSpec& BoneDef(Bone bone);
// The child-name path from the model to the bone, as the animator's tracks name it.
const std::string& BonePath(Bone bone);

}  // namespace player
