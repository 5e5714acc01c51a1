#pragma once
// A figure's pose as the wall sees it, along z: the corners of its parts' boxes, and strokes along
// its limbs that a finger can follow to dig the pose's hole (the autoplay, the tests). World space.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "game/player/humanoid_skeleton.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace player {

// The bones below a figure's animator; null where one is missing.
std::array<engine::Transform*, kBoneCount> FigureBones(const engine::Animator& animator);
// Eight corners for each part's box.
std::vector<engine::Vec3> PartCorners(const engine::Animator& animator);
// Polylines in world x-y: the torso up to the top of the head, each arm from the shoulder to the
// fingertips, each leg from the hip to the toes.
std::vector<std::vector<engine::Vec2>> PoseStrokes(const engine::Animator& animator);

}  // namespace player
