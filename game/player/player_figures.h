#pragma once
// Builders of the player's three figures, shared by the authored scene, the demos, the tests and
// the benchmarks. Each returns its main component; call them while the scene loads.
//
// Placing them (the model faces +z, its feet on its holder's origin):
// - BuildPlayerCharacter: the visible character. Put its object at (0, 0.722, 0): the model holder
//   sits 0.722 below it, so the feet stand on y = 0. Walls approach from +z along x = 0.
// - BuildShadowFigure: the figure whose shadow the player digs along. The level manager makes it
//   a child of each wall at (0, -0.52, -10); its feet then stand on the wall's ground (y = 0 with the
//   wall's group at height 0). It casts only onto planar shadow receivers whose layer mask holds
//   kShadowFigureLayer; give the wall face such a receiver and a light along +z, so its shadow
//   falls straight onto the face. With the visible character at x = 0 its pose lands where the
//   character will pass, a wall face of 10 x 10 blocks of 0.4 with its lower-left corner at
//   (-2, -0.4) from the feet holds every pose the dances freeze in with room to spare.
// - BuildBumpFigure: the invisible figure whose sensors test the hole. Make it a child of the
//   shadow figure at kBumpFigureOffset, which puts it inside the wall, halfway through its depth
//   (for a wall face kShadowToWallFace behind the shadow figure and kWallDepth deep).
// - BuildAnimationsManager: the dance manager of the three animators; the level manager holds it.
// BuildPlayerFigures does all four and wires the game manager's and level manager's fields.
#include "engine/core/math.h"

namespace engine {
class Animator;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine
namespace QuarnelEngine::Scripts::Managers {
class GameManager;
}
class AnimationsManager;
class BumpManager;
class LevelManager;
class PlayerCharacter;

namespace player {

inline constexpr engine::Vec3 kPlayerPosition{0, 0.722f, 0};
inline constexpr engine::Vec3 kShadowHolderPosition{0, 0.52f, 0};
// The sensors feel only what lies within the wall's depth, while the character sweeps its whole
// body through the hole: the wall is deeper than any frozen pose reaches from its middle.
inline constexpr float kWallDepth = 1.2f;
inline constexpr float kShadowToWallFace = 10;
inline constexpr engine::Vec3 kBumpFigureOffset{0, 0, kShadowToWallFace + kWallDepth / 2};
// The face of a wall that holds every frozen pose, from the feet: lower-left corner and size.
inline constexpr engine::Vec2 kWallFaceCorner{-2, -0.4f};
inline constexpr float kWallFaceSize = 4;

PlayerCharacter* BuildPlayerCharacter(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& position = kPlayerPosition);
// The "ShadowCharacter" object; its animator is on the "Model" below it.
engine::SceneObject* BuildShadowFigure(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& position);
BumpManager* BuildBumpFigure(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& localPosition = kBumpFigureOffset);
AnimationsManager* BuildAnimationsManager(engine::Scene& scene, engine::Transform* parent, engine::Animator* shadow,
                                          engine::Animator* bump, engine::Animator* visible);

// The animator of a figure made by the builders above.
engine::Animator* FigureAnimator(const engine::SceneObject& figureRoot);

struct PlayerFigures {
  PlayerCharacter* character = nullptr;
  engine::SceneObject* shadow = nullptr;
  BumpManager* bump = nullptr;
  AnimationsManager* animations = nullptr;
};

// The three figures (the shadow figure, with the bump figure inside it, waiting at
// `shadowPosition` for the first wall) and their dance manager, wired into the managers given.
PlayerFigures BuildPlayerFigures(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& shadowPosition,
                                 QuarnelEngine::Scripts::Managers::GameManager* game, LevelManager* level);

}  // namespace player
