#pragma once
// Watches the game frame by frame for the headless summary: the runs won and lost, the walls passed,
// and a digest of what a reproduction of the run must match (the levels' layouts, the dug outline
// of every wall placed, the figure's pose and position, the coins and the level).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/digest.h"
#include "engine/core/object.h"

namespace engine {
class Scene;
}
class DestructibleTrunk;

namespace app {

class RunRecord {
 public:
  // After every frame.
  void Observe(engine::Scene& scene);
  // Adds won, lost, walls_passed and hash to the summary, taking the digest of the scene as it is now.
  void Summarise(engine::Scene& scene, nlohmann::json& summary) const;

  // A cheap digest of the state after this frame (the random draws, the clock, the state, the dug
  // outline, the figure's place, the coins and the level): a replay compares it frame by frame.
  std::uint64_t FrameDigest(engine::Scene& scene) const;

  int Won() const { return won_; }
  int Lost() const { return lost_; }
  int WallsPassed() const { return wallsPassed_; }
  // Whether the game shows the win screen of a run (as of the last frame observed).
  bool OnWinScreen() const;

 private:
  void ObserveState(engine::Scene& scene);
  void ObserveWall(engine::Scene& scene);

  std::string state_;
  int won_ = 0;
  int lost_ = 0;
  int wallsPassed_ = 0;
  // The newest wall, and whether it has been counted as passed.
  engine::Ref<DestructibleTrunk> wall_;
  bool wallPassed_ = false;
  // The dug outline of the current wall, taken each time its dig points change; folded into the
  // walls' digest when the next wall takes its place.
  Digest walls_;
  std::uint64_t wallOutline_ = 0;
  std::size_t wallTouches_ = 0;
};

}  // namespace app
