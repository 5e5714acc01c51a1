/*
 * Turns a posed skeleton into geometry. FigureBones resolves the transforms by path, and both
 * PartCorners and PoseStrokes start from its array, whose index is the numeric Bone value. They
 * differ when a bone is missing: corners leave that part out, strokes give up altogether.
 * Positions are read at the moment of the call, so a result describes the pose the transforms have
 * then and does not follow later movement.
 */
#include "game/player/pose_outline.h"

#include "engine/core/transform.h"
#include "engine/render/animator.h"

namespace player {
namespace {

using engine::Vec2;
using engine::Vec3;

// The far end of a part along its bone: twice its centre's offset from the bone's origin.
Vec2 PartEnd(engine::Transform& bone, Bone which) { return Vec2(bone.TransformPoint(BoneDef(which).partCenter * 2.0f)); }

}  // namespace

std::array<engine::Transform*, kBoneCount> FigureBones(const engine::Animator& animator) {
  std::array<engine::Transform*, kBoneCount> bones{};
  for (std::size_t i = 0; i < kBoneCount; ++i) bones[i] = animator.GetTransform().Find(BonePath(static_cast<Bone>(i)));
  return bones;
}

std::vector<Vec3> PartCorners(const engine::Animator& animator) {
  std::vector<Vec3> corners;
  const auto bones = FigureBones(animator);
  for (std::size_t i = 0; i < kBoneCount; ++i) {
    if (!bones[i]) continue;
    const BoneSpec& def = Skeleton()[i];
    const Vec3 h = def.partSize * 0.5f;
    for (int c = 0; c < 8; ++c) {
      // Bits 0, 1 and 2 of c pick the sign on x, y and z: c = 5 gives (+h.x, -h.y, +h.z).
      const Vec3 offset((c & 1) ? h.x : -h.x, (c & 2) ? h.y : -h.y, (c & 4) ? h.z : -h.z);
      corners.push_back(bones[i]->TransformPoint(def.partCenter + offset));
    }
  }
  return corners;
}

std::vector<std::vector<Vec2>> PoseStrokes(const engine::Animator& animator) {
  const auto bones = FigureBones(animator);
  // The lambdas below dereference their bones without a check, so one missing bone must end the
  // call here with no strokes.
  for (engine::Transform* bone : bones)
    if (!bone) return {};
  auto at = [&](Bone b) { return Vec2(bones[static_cast<std::size_t>(b)]->GetPosition()); };
  auto end = [&](Bone b) { return PartEnd(*bones[static_cast<std::size_t>(b)], b); };
  return {
      {at(Bone::Hips), at(Bone::Spine), at(Bone::Chest), at(Bone::Neck), end(Bone::Head)},
      {at(Bone::UpperArmL), at(Bone::LowerArmL), at(Bone::HandL), end(Bone::HandL)},
      {at(Bone::UpperArmR), at(Bone::LowerArmR), at(Bone::HandR), end(Bone::HandR)},
      {at(Bone::UpperLegL), at(Bone::LowerLegL), at(Bone::FootL), end(Bone::FootL)},
      {at(Bone::UpperLegR), at(Bone::LowerLegR), at(Bone::FootR), end(Bone::FootR)},
  };
}

}  // namespace player
