// A whole level headless: the real obstacle and road spawners asking the level manager, the
// groups moving toward the character, the destroyer behind it, and a second run of the same level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "framework/helpers/auto_mover.h"
#include "framework/pooling/poolable_object.h"
#include "framework/spawner/spawner.h"
#include "framework/variables/game_state_name.h"
#include "game/scene/level_setup.h"
#include "game/scene/world_setup.h"
#include "support/named_state.h"
#include "game/wall/wall_builder.h"
#include "level_fixture.h"

namespace {

using QuarnelEngine::Scripts::Helpers::AutoMover;
using QuarnelEngine::Scripts::Pooling::PoolableObject;
using QuarnelEngine::Scripts::Variables::GameStateName;

// A lane of wall: a small diggable wall on a pooled root whose trigger box, below the wall where it
// touches none of the wall's own colliders, is what the destroyer sees leave.
engine::SceneObject* WallTemplate(engine::Scene& s) {
  auto* wall = s.CreateTemplate("Wall");
  AddDestructibleWall(*wall, {.blockSize = 0.4f, .resolutionX = 5, .resolutionY = 5, .depth = 0.4f});
  auto* box = wall->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter({1, -0.5f, 0.2f});
  box->SetSize({2, 0.4f, 0.4f});
  wall->AddComponent<PoolableObject>();
  return wall;
}

// Drawn, not solid; moves itself and goes back to its pool (named after it, so that the spawner's
// pool is the one it returns to) once it is well past the character.
engine::SceneObject* MovingPiece(engine::Scene& s, const char* name, engine::Vec3 size, float lifeTime) {
  auto* piece = s.CreateTemplate(name);
  // Sized in the mesh: the spawner sets the scale.
  auto mesh = engine::MakeCubeMesh();
  for (engine::Vec3& v : mesh->vertices) v *= size;
  mesh->RecalculateBounds();
  piece->AddComponent<engine::MeshFilter>()->mesh = mesh;
  piece->AddComponent<engine::MeshRenderer>();
  auto* poolable = piece->AddComponent<PoolableObject>();
  poolable->LifeTime = lifeTime;
  poolable->PoolName = name;
  auto* mover = piece->AddComponent<AutoMover>();
  mover->Speed = 14;
  mover->Direction = {0, 0, -1};
  return piece;
}

constexpr float kRoadLength = scene::world::kRoadPieceLength;
// The four walls one gap apart at 1.4 units per second, then the last one's way to the destroyer.
constexpr int kRunFrames = static_cast<int>(60 * (3 * scene::level::kObstacleGap + scene::level::kObstacleSpawnZ - scene::level::kDestroyerZ + 4) / 1.4f);

class LevelRunTest : public ::testing::Test {
 protected:
  LevelRunTest()
      : f([this](engine::Scene& s, LevelManager& level) {
          for (std::string_view name : {GameStateName::Loadout, GameStateName::GameInProgress}) {
            auto* state = s.CreateObject(std::string(name))->AddComponent<NamedState>();
            state->name = std::string(name);
            f.gameManager->states.emplace_back(state);
          }
          level._totalObstacles = 4;
          ObstacleForEditor wall;
          wall.Template = WallTemplate(s);
          wall.ObstaclePlacement = ObstaclePlacement::LeftAndRight;
          level.Obstacles = {wall};
          TrackForEditor road;
          road.Template = MovingPiece(s, "Road", {4, 0.2f, kRoadLength}, 40);
          level.Tracks = {road};
          level.DefaultFinishLine = MovingPiece(s, "Finish Line", {6, 1, 2}, 0);
          track = scene::BuildSpawners(s, level);
          scene::BuildDestroyer(s);
        }) {
    f.Engine().AddSystem(std::make_unique<engine::PhysicsWorld>());
  }

  struct Arrival {
    std::string name;
    int frame;
    float previousZ;  // where the piece before it stood at that moment
  };

  // Starts a run the way the game manager does and plays it for `frames`, noting each obstacle
  // spawner piece as it comes.
  std::vector<Arrival> Run(int frames) {
    f.gameManager->SwitchState(GameStateName::GameInProgress);
    f.level->Reset();
    for (auto* spawner : {track.road, track.obstacles}) spawner->ResetSpawner();
    std::vector<Arrival> arrivals;
    engine::Ref<engine::SceneObject> last;
    for (int frame = 1; frame <= frames; ++frame) {
      f.Engine().Step();
      engine::SceneObject* now = track.obstacles->_lastSpawnedTransform.Get();
      if (now && now != last.Get()) {
        arrivals.push_back({now->GetName(), frame, last ? last->GetTransform().GetPosition().z : NAN});
        last = now;
      }
    }
    f.gameManager->SwitchState(GameStateName::Loadout);
    return arrivals;
  }

  int Count(std::string_view name) {
    int count = 0;
    for (const auto& object : f.Scene().Objects())
      if (object->GetName() == name && !object->IsDestroying()) ++count;
    return count;
  }

  scene::LevelSpawners track;  // before f: f's construction fills it
  LevelFixture f;
};

TEST_F(LevelRunTest, WallsArriveOneAfterAnotherEvenlySpacedAndAreTakenAwayBehind) {
  const std::vector<Arrival> arrivals = Run(kRunFrames);
  ASSERT_EQ(arrivals.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(arrivals[static_cast<std::size_t>(i)].name, "WallRoot") << i;
  EXPECT_EQ(arrivals[4].name, "Finish Line(Clone)");
  EXPECT_EQ(arrivals[0].frame, 1) << "the first wall comes at once";
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    // A piece comes once its predecessor has moved one gap past the spawner: within two frames'
    // travel (a new group starts moving on its first frame, after the spawner has looked).
    EXPECT_NEAR(arrivals[i].previousZ, scene::level::kObstacleSpawnZ - scene::level::kObstacleGap, 2 * 1.4f / 60) << i;
    EXPECT_NEAR(arrivals[i].frame - arrivals[i - 1].frame, scene::level::kObstacleGap / 1.4f * 60, 2.5f) << i;
    if (i > 1) {
      EXPECT_EQ(arrivals[i].frame - arrivals[i - 1].frame, arrivals[1].frame - arrivals[0].frame) << "evenly";
    }
  }
  EXPECT_EQ(Count("WallRoot"), 0) << "every group was destroyed behind the character";
  EXPECT_EQ(Count("Wall(Clone)"), 0);
  EXPECT_GT(Count("Road(Clone)"), 0);
}

TEST_F(LevelRunTest, ASecondRunOfTheLevelReusesThePools) {
  const auto sizes = [&] {
    std::map<std::string, std::size_t> pooled;
    for (const auto& [key, pool] : f.level->_pools) pooled[key] = pool->FreeInstances.size();
    return std::pair{pooled, f.Scene().Objects().size()};
  };
  const std::vector<Arrival> first = Run(kRunFrames);
  f.level->Reset();
  const auto afterFirst = sizes();
  const std::vector<Arrival> second = Run(kRunFrames);
  f.level->Reset();
  EXPECT_EQ(sizes(), afterFirst) << "no new pool, no new pooled instance, no object left behind";
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(second[i].name, first[i].name);
    EXPECT_EQ(second[i].frame - second[0].frame, first[i].frame - first[0].frame) << "the same spacing";
  }
}

}  // namespace
