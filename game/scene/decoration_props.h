#pragma once
// Props in the level's decoration, seen in every run: each road piece carries a punch trap between
// the centre and right lanes, a gem in the centre lane and a canal along each edge of the road;
// the finish line has a row of gems in each lane before its banner and a canal beside its finish
// area. A presser across the road, a little before the character, releases each passing trap.
//
// Road pieces and the finish line come from pools: each hand-out re-arms the trap and shows the
// gems again, taken or not.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class LevelManager;

namespace scene {

namespace decoration {
// Where the presser stands: the traps punch here, in front of the wall being dug.
inline constexpr float kPresserZ = 6;
}  // namespace decoration

// `pickEffect` is what a gem leaves where it is taken (a template, may be null).
void DecorateRoadPiece(engine::Scene& s, engine::SceneObject& piece, engine::SceneObject* pickEffect);
void DecorateFinishLine(engine::Scene& s, engine::SceneObject& finishLine, engine::SceneObject* pickEffect);
// Decorates the level's road pieces and finish line, and places the presser.
void BuildDecorationProps(engine::Scene& s, const LevelManager& level);

}  // namespace scene
