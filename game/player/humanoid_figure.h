#pragma once
// One humanoid model, built three ways: lit (the visible character), drawn only as its shadow on
// the shadow receivers (the shadow figure), or with no parts at all (the bump figure). Each has
// its own animator playing the shared humanoid clips.
//
// Hierarchy: holder (placed by the caller) -> "Model" (the animator) -> "Hips" -> ... the bones of
// humanoid_skeleton.h, each drawn by a "Part" child holding a scaled box. The feet rest on the
// holder's origin.
#include <array>

#include "engine/core/math.h"
#include "game/player/humanoid_skeleton.h"

namespace engine {
class Animator;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace player {

enum class FigureLook { Lit, ShadowOnly, Hidden };

struct HumanoidFigure {
  engine::SceneObject* holder = nullptr;
  engine::SceneObject* model = nullptr;
  engine::Animator* animator = nullptr;
  std::array<engine::SceneObject*, kBoneCount> bones{};

  engine::SceneObject& BoneObject(Bone bone) const { return *bones[static_cast<std::size_t>(bone)]; }
};

// The shadow figure's parts are on this layer, so a receiver can take its shadow alone.
inline constexpr const char* kShadowFigureLayer = "OnlyShadow";

HumanoidFigure BuildHumanoidFigure(engine::Scene& scene, const char* holderName, engine::Transform* parent,
                                   const engine::Vec3& holderPosition, FigureLook look,
                                   const engine::Color& color = {0.95f, 0.55f, 0.2f, 1});

}  // namespace player
