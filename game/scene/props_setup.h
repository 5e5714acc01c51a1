#pragma once
// The obstacle props with their looks, built from simple meshes and materials.
//
// Each builder makes one prop as a child of `parent` at `localPosition` and returns its main
// component; the prop's root is that component's object unless the builder says otherwise. To put
// a prop into an obstacle or road-piece template, pass an object of that template as the parent:
// every clone of the template then carries its own copy, armed again each time it is activated
// (handed out by a pool or placed by the level manager). Call the builders inside Scene::Load or
// under a template, so the props' creation handlers see the values set here.
//
// Props face a camera looking along +z and stand on the plane y = 0 of their parent.
//
// Placing them in the game:
// - In obstacles from level 3 on: build a lane template (say with BuildWallTemplate), add props
//   beside the wall with these builders, and give its catalogue entry a weight row {2, 0} so that
//   levels 1 and 2 never draw it. Every wall placed is a fresh clone, with fresh props.
// - In the decoration (decoration_props.h does this for the game): add them to a road piece or the
//   finish line template. These come from pools, so each hand-out re-arms the props; give the
//   piece's PoolableObject the PoolName of the spawner's pool (its template's name) so pieces
//   return where they came from. A taken pick-up stays off until a ReshowOnActivate on the piece
//   shows it again. A cube burst keeps every cube it ever made, so leave it off pooled pieces.
// - A punch trap needs one BuildPunchPresser across the road, a few units before the character:
//   each trap that travels through it punches as it passes.
// - A pick-up needs the character's object to carry the character controller and a collider.
#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace QuarnelEngine::Scripts::PickableObjects {
class PickableObject;
}

class Bomb;
class CubeEffect;
class PunchButton;
class SimpleWater;
class Thorn;

namespace scene {

namespace props {
// The fist punches toward the trap's -x, from local x kFistStartX to -kPunchReach.
inline constexpr float kFistStartX = -0.3f;
inline constexpr float kPunchReach = 1.7f;
inline constexpr float kPunchSeconds = 0.22f;
inline constexpr float kArmHeight = 0.9f;
}  // namespace props

// A fist on a spring mounted at the trap's origin, and the pedestal button in front of it (toward
// -z) that releases it. Returns the button; its puncher is the fist. The button fires for an object
// on the "GameCube" layer (see BuildPunchPresser).
PunchButton* BuildPunchTrap(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& localPosition);
// An invisible kinematic trigger box on the "GameCube" layer, `width` wide across x: standing still
// while the obstacles travel through it, it presses every punch button that passes.
engine::SceneObject* BuildPunchPresser(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& localPosition,
                                       float width);
// A round bomb with a fuse, its size written on its front, and a hidden burst of fire.
Bomb* BuildBomb(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& localPosition);
// A strip of spikes on a plate, `columns` x `rows` of them, each 0.3 apart.
Thorn* BuildThorns(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& localPosition, int columns, int rows);
// A burst of small coloured cubes, fired on each activation.
CubeEffect* BuildCubeBurst(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& localPosition);
// A template of a cube burst that fires once where it is cloned and then destroys itself: the effect
// a pick-up leaves where it is taken.
engine::SceneObject* BuildCubeBurstTemplate(engine::Scene& scene);
// A spinning gem that the character takes by running into it; it leaves a clone of `pickEffect`
// (for instance a BuildCubeBurstTemplate) and a blip where it was taken.
QuarnelEngine::Scripts::PickableObjects::PickableObject* BuildPickUp(engine::Scene& scene, engine::Transform* parent,
                                                                     const engine::Vec3& localPosition, engine::SceneObject* pickEffect);
// A rolling water surface of xSize x zSize unit cells, its corner at localPosition.
SimpleWater* BuildWater(engine::Scene& scene, engine::Transform* parent, const engine::Vec3& localPosition, int xSize,
                        int zSize);

}  // namespace scene
