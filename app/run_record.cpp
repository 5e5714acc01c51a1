/*
 * Builds a run's tallies and digests by polling the scene after each frame, with no callbacks from
 * the game. Observe takes the state first and the wall second, and the two share wallPassed_:
 * entering play marks the wall already there as dealt with, and a different wall clears the mark.
 * FrameDigest and Summarise combine what Observe stored with the live scene, so a frame is
 * observed before its digest is taken.
 */
#include "app/run_record.h"

#include "app/digest.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/dig_budget.h"

namespace app {
namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

// Each block's polygon count goes in ahead of its points, so a block with no polygons left still
// adds a zero.
std::uint64_t Outline(const DestructibleTrunk& wall) {
  Digest d;
  for (const DestructibleBlock& block : wall.blocks) {
    d.Add(static_cast<std::uint64_t>(block.polygons.size()));
    for (const auto& polygon : block.polygons)
      for (const auto& point : polygon) {
        d.Add(static_cast<std::uint64_t>(point.X));
        d.Add(static_cast<std::uint64_t>(point.Y));
      }
  }
  return d.Value();
}

void AddTransform(Digest& d, const engine::Transform& t) {
  const engine::Vec3 p = t.GetPosition();
  const engine::Quat q = t.GetRotation();
  for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) d.Add(v);
}

// The parent goes first, then its children in their stored order, so the digest depends on sibling
// order as well as on poses.
void AddHierarchy(Digest& d, const engine::Transform& t) {
  AddTransform(d, t);
  for (const engine::Transform* child : t.Children()) AddHierarchy(d, *child);
}

}  // namespace

void RunRecord::Observe(engine::Scene& scene) {
  ObserveState(scene);
  ObserveWall(scene);
}

void RunRecord::ObserveState(engine::Scene& scene) {
  auto* gm = scene.FindFirstOfType<GameManager>();
  if (!gm || !gm->CurrentState) return;
  const std::string name = gm->CurrentState->GetName();
  // Only a change of name counts: a win screen that stays for 200 frames raises won_ once.
  if (name == state_) return;
  state_ = name;
  // A wall left over from the last run is not this run's to pass.
  if (name == GameStateName::GameInProgress) wallPassed_ = true;
  if (name == GameStateName::Win) ++won_;
  if (name == GameStateName::GameOver) ++lost_;
}

void RunRecord::ObserveWall(engine::Scene& scene) {
  DestructibleTrunk* wall = DestructibleTerrainManager::Instance().CurrentWall();
  if (wall != wall_.Get()) {
    // The outgoing wall's last outline is folded in before it is overwritten. With no wall the
    // outline is 0, so a gap between two walls folds in nothing.
    if (wall_.Get() || wallOutline_ != 0) walls_.Add(wallOutline_);
    wall_ = wall;
    wallPassed_ = false;
    wallTouches_ = 0;
    wallOutline_ = wall ? Outline(*wall) : 0;
  }
  if (!wall) return;
  // Outline walks every point of the wall, so it waits until the number of touch points changes;
  // FrameDigest reuses the stored value.
  if (auto* budget = scene.FindFirstOfType<DigBudget>(); budget && budget->BlockTouchPoints.size() != wallTouches_) {
    wallTouches_ = budget->BlockTouchPoints.size();
    wallOutline_ = Outline(*wall);
  }
  // Passed: its back is behind the character, who stands at z = 0, and no limb struck it.
  auto* gm = scene.FindFirstOfType<GameManager>();
  // With depth 2, a wall at z = -2.4 ends at -0.4 and is not yet behind; at z = -2.6 it ends at
  // -0.6 and is.
  const bool behind = wall->GetTransform().GetPosition().z + wall->depth < -0.5f;
  if (!wallPassed_ && behind && gm && !gm->IsBump && gm->IsGameInProgress()) {
    wallPassed_ = true;
    ++wallsPassed_;
  }
}

bool RunRecord::OnWinScreen() const { return state_ == GameStateName::Win; }

std::uint64_t RunRecord::FrameDigest(engine::Scene& scene) const {
  Digest d;
  d.Add(engine::Random::Draws());
  d.Add(static_cast<float>(engine::Time::TimeSinceStartPrecise()));
  d.Add(state_);
  d.Add(wallOutline_);
  if (auto* gm = scene.FindFirstOfType<GameManager>())
    if (const auto* character = gm->PlayerCharacter.Get()) AddTransform(d, character->GetTransform());
  if (auto* data = scene.FindFirstOfType<DataManager>()) {
    d.Add(static_cast<std::uint64_t>(data->Level));
    d.Add(static_cast<std::uint64_t>(data->Coins));
  }
  return d.Value();
}

void RunRecord::Summarise(engine::Scene& scene, nlohmann::json& summary) const {
  Digest d;
  // Every level generated so far, in order: its walls and lanes, its road pieces.
  if (auto* level = scene.FindFirstOfType<LevelManager>())
    for (const LevelData& data : level->Levels) {
      d.Add(static_cast<std::uint64_t>(data.Level));
      for (const ObstacleForEditor& obstacle : data.Obstacles) {
        // A null template adds an empty name, so the obstacle still takes its place in the
        // sequence.
        d.Add(obstacle.Template ? std::string_view(obstacle.Template->GetName()) : std::string_view());
        d.Add(static_cast<std::uint64_t>(obstacle.ObstaclePlacement));
      }
      for (const auto& road : data.Roads) d.Add(road ? std::string_view(road->GetName()) : std::string_view());
    }
  // walls_ holds only walls already replaced. The current one's outline is added separately, which
  // leaves walls_ as it was for the frames that follow.
  d.Add(walls_.Value());
  d.Add(wallOutline_);
  if (auto* data = scene.FindFirstOfType<DataManager>()) {
    d.Add(static_cast<std::uint64_t>(data->Level));
    d.Add(static_cast<std::uint64_t>(data->Coins));
  }
  // The figure's pose and place: every part of the visible character, and the shadow figure.
  if (auto* gm = scene.FindFirstOfType<GameManager>()) {
    if (const auto* character = gm->PlayerCharacter.Get())
      AddHierarchy(d, character->GetTransform());
    if (gm->ShadowCharacter) AddTransform(d, gm->ShadowCharacter->GetTransform());
  }
  summary["won"] = won_;
  summary["lost"] = lost_;
  summary["walls_passed"] = wallsPassed_;
  summary["hash"] = d.Hex();
}

}  // namespace app
