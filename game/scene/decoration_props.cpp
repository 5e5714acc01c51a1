#include "game/scene/decoration_props.h"

#include <initializer_list>

#include "engine/core/scene.h"
#include "framework/pickables/pickable_object.h"
#include "game/level/level_manager.h"
#include "game/props/reshow_on_activate.h"
#include "game/scene/props_setup.h"
#include "game/scene/world_setup.h"

namespace scene {
namespace {

using engine::Vec3;

constexpr int kCanalCells = 4;
// Just under the road, over the verge beside it.
constexpr float kCanalY = -0.15f;
// The finish line's origin stands 1 above the road once it has risen.
constexpr float kFinishGround = -1;
// From the banner to beyond the last multiplier wall.
constexpr float kFinishCanalStart = -2, kFinishCanalLength = 36;

ReshowOnActivate& Reshower(engine::SceneObject& holder) {
  if (auto* reshow = holder.GetComponent<ReshowOnActivate>()) return *reshow;
  return *holder.AddComponent<ReshowOnActivate>();
}

void AddPickUp(engine::Scene& s, engine::SceneObject& holder, const Vec3& at, engine::SceneObject* pickEffect) {
  auto* pickUp = BuildPickUp(s, &holder.GetTransform(), at, pickEffect);
  Reshower(holder).Objects.emplace_back(&pickUp->GetSceneObject());
}

// A strip of water along each edge of the road, `length` long from `startZ`.
void AddCanals(engine::Scene& s, engine::SceneObject& holder, float y, float startZ, int length) {
  const float edge = world::kRoadWidth / 2;
  BuildWater(s, &holder.GetTransform(), {edge, y, startZ}, kCanalCells, length);
  BuildWater(s, &holder.GetTransform(), {-edge - kCanalCells, y, startZ}, kCanalCells, length);
}

}  // namespace

void DecorateRoadPiece(engine::Scene& s, engine::SceneObject& piece, engine::SceneObject* pickEffect) {
  constexpr float kHalf = world::kRoadPieceLength / 2;
  // In the gap between the centre and right walls, punching across the centre lane.
  BuildPunchTrap(s, &piece.GetTransform(), {world::kLaneSpace / 2, 0, 1});
  AddPickUp(s, piece, {0, 0, -2}, pickEffect);
  AddCanals(s, piece, kCanalY, -kHalf, static_cast<int>(world::kRoadPieceLength));
}

void DecorateFinishLine(engine::Scene& s, engine::SceneObject& finishLine, engine::SceneObject* pickEffect) {
  for (float x : {-world::kLaneSpace, 0.0f, world::kLaneSpace})
    for (float z : {-5.0f, -3.5f}) AddPickUp(s, finishLine, {x, kFinishGround, z}, pickEffect);
  AddCanals(s, finishLine, kFinishGround + kCanalY, kFinishCanalStart, static_cast<int>(kFinishCanalLength));
}

void BuildDecorationProps(engine::Scene& s, const LevelManager& level) {
  engine::SceneObject* burst = BuildCubeBurstTemplate(s);
  for (const TrackForEditor& track : level.Tracks)
    if (track.Template) DecorateRoadPiece(s, *track.Template, burst);
  if (level.DefaultFinishLine) DecorateFinishLine(s, *level.DefaultFinishLine, burst);
  BuildPunchPresser(s, nullptr, {0, 0, decoration::kPresserZ}, world::kRoadWidth + 2);
}

}  // namespace scene
