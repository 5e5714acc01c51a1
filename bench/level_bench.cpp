// A level in full flow: the obstacle and road spawners asking the level manager and their pools,
// about 20 obstacle groups of two lanes moving toward the character and the destroyer taking them
// away behind it, with physics. One iteration is one frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/files.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/pooling/poolable_object.h"
#include "framework/spawner/spawner.h"
#include "framework/variables/game_state_name.h"
#include "game/level/level_manager.h"
#include "game/scene/level_setup.h"
#include "game/scene/world_setup.h"
#include "tests/support/named_state.h"

namespace {

using QuarnelEngine::Scripts::Helpers::AutoMover;
using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Pooling::PoolableObject;
using QuarnelEngine::Scripts::Variables::GameStateName;

// Builds a small level in code, runs it until obstacle groups are arriving at the destroyer, then
// times plain engine steps. The two template makers supply what the level manager hands out; the
// spawners are built from that manager inside the scene load, and their gaps are set there too.
// The game state is switched before the level is reset, and both happen before the warm-up. A
// group count on each side of the timed loop shows whether the load held steady.
constexpr float kRoadLength = scene::world::kRoadPieceLength;

engine::SceneObject* Obstacle(engine::Scene& s) {
  auto* lane = s.CreateTemplate("Block");
  auto* box = lane->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1, 2, 0.4f});
  lane->AddComponent<PoolableObject>();
  return lane;
}

engine::SceneObject* Road(engine::Scene& s) {
  auto* piece = s.CreateTemplate("Road");
  auto mesh = engine::MakeCubeMesh();
  for (engine::Vec3& v : mesh->vertices) v *= engine::Vec3(4, 0.2f, kRoadLength);
  // The vertices were scaled in place, from a cube to a slab 4 wide, 0.2 high and one road piece
  // long, so bounds taken from the cube would no longer fit.
  mesh->RecalculateBounds();
  piece->AddComponent<engine::MeshFilter>()->mesh = mesh;
  piece->AddComponent<engine::MeshRenderer>();
  auto* poolable = piece->AddComponent<PoolableObject>();
  poolable->PoolName = "Road";
  poolable->LifeTime = 40;
  auto* mover = piece->AddComponent<AutoMover>();
  mover->Speed = 14;
  mover->Direction = {0, 0, -1};
  return piece;
}

// Walks the whole object list and matches by name, so it runs outside the timed loop. An object
// already being destroyed can still be in the list and must not count as load.
int GroupsInFlight(const engine::Scene& scene) {
  int groups = 0;
  for (const auto& object : scene.Objects())
    if (object->GetName() == "BlockRoot" && !object->IsDestroying()) ++groups;
  return groups;
}

void LevelRunSpawning(benchmark::State& state) {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "digdance-bench-level";
  engine::platform::SetPersistentDataPath(dataDir);
  {
    // The engine sits in an inner block so that it is gone before the data folder is removed
    // below.
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    scene::LevelSpawners track;
    GameManager* game = nullptr;
    LevelManager* level = nullptr;
    engine.GetScene().Load([&](engine::Scene& s) {
      s.CreateObject("DataManager")->AddComponent<DataManager>();
      game = s.CreateObject("GameManager")->AddComponent<GameManager>();
      for (std::string_view name : {GameStateName::Loadout, GameStateName::GameInProgress}) {
        auto* st = s.CreateObject(std::string(name))->AddComponent<NamedState>();
        st->name = std::string(name);
        game->states.emplace_back(st);
      }
      level = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
      level->_totalObstacles = 100000;  // never runs out while measured
      ObstacleForEditor block;
      block.Template = Obstacle(s);
      block.ObstaclePlacement = ObstaclePlacement::LeftAndRight;
      level->Obstacles = {block};
      TrackForEditor road;
      road.Template = Road(s);
      level->Tracks = {road};
      level->DefaultFinishLine = s.CreateTemplate("Finish Line");
      track = scene::BuildSpawners(s, *level);
      scene::BuildDestroyer(s);
      // The 28 units from the spawner to the destroyer hold about 20 groups.
      track.obstacles->MinimumGap = track.obstacles->MaximumGap = {0, 0, 1.4f};
    });
    game->SwitchState(GameStateName::GameInProgress);
    level->Reset();
    // 1800 frames, or 30 s at 60 frames a second, kept out of the timing so that measuring starts
    // on a filled track.
    engine.RunFrames(60 * 30);  // until the first groups reach the destroyer
    const int groupsBefore = GroupsInFlight(engine.GetScene());
    for (auto _ : state) engine.Step();
    state.counters["groups_before"] = groupsBefore;
    // At a gap of 1.4 over 28 units both counts should lie near 28 / 1.4 = 20; a clear difference
    // between them means the timed frames did not carry a constant load.
    state.counters["groups_after"] = GroupsInFlight(engine.GetScene());
  }
  std::filesystem::remove_all(dataDir);
}
// The fixed count makes each run time the same stretch of the level; otherwise the library picks
// the count from how fast the frames are.
BENCHMARK(LevelRunSpawning)->Name("LevelRun/Spawning")->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
