// A level whose obstacles carry props, and whose road pieces and finish line carry the game's
// decoration, run headless: groups travel through the punch presser and behind the character, the
// character takes the gems, road pieces and the finish line go back to their pools and come out
// again, and each prop is armed afresh whenever it is handed out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "framework/characters/character_controller.h"
#include "framework/helpers/auto_mover.h"
#include "framework/pickables/pickable_object.h"
#include "framework/pooling/poolable_object.h"
#include "framework/spawner/spawner.h"
#include "game/level/level_fixture.h"
#include "game/level/poolable_object_destroyer.h"
#include "game/props/bomb.h"
#include "game/props/punch_button.h"
#include "game/props/puncher.h"
#include "game/scene/decoration_props.h"
#include "game/scene/props_setup.h"

namespace {

using engine::Vec3;
using QuarnelEngine::Scripts::Helpers::AutoMover;
using QuarnelEngine::Scripts::PickableObjects::PickableObject;
using QuarnelEngine::Scripts::Pooling::LevelManagerObjectType;
using QuarnelEngine::Scripts::Pooling::PoolableObject;
using QuarnelEngine::Scripts::Spawner::PoolSettings;
using QuarnelEngine::Scripts::Spawner::Spawner;
using QuarnelEngine::Scripts::Spawner::SpawnerType;

constexpr float kSpawnZ = 8;
constexpr float kPresserZ = 3;
constexpr float kDestroyerZ = -4;
// Road pieces go back to their pool this long after each hand-out, by then behind the character.
constexpr float kRoadLifeTime = 12;

// An obstacle lane or road piece: a trigger over its extent and the pooled object's component,
// so the destroyer and the pools recognise it.
engine::SceneObject* Piece(engine::Scene& s, const char* name) {
  engine::SceneObject* piece = s.CreateTemplate(name);
  auto* box = piece->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 0.5f, 0});
  box->SetSize({1, 1, 1});
  box->SetIsTrigger(true);
  piece->AddComponent<PoolableObject>();
  return piece;
}

// The props of a holder as they are at the moment it is handed out; a holder without a prop of a
// kind passes for it.
struct Armed {
  bool buttonArmed = true, fistHome = true, bombWhole = true, gemsShown = true;
};

Armed Inspect(const engine::SceneObject& holder) {
  Armed armed;
  if (auto* button = holder.GetComponentInChildren<PunchButton>()) {
    armed.buttonArmed = button->GetComponent<engine::Collider>()->IsEnabled();
    armed.fistHome = std::abs(button->_puncher->GetTransform().GetLocalPosition().x - scene::props::kFistStartX) < 1e-4f;
  }
  if (auto* bomb = holder.GetComponentInChildren<Bomb>())
    armed.bombWhole = bomb->_bombGroup->IsActiveSelf() && !bomb->_explosion->GetSceneObject().IsActiveSelf() && bomb->Size != 0;
  for (const PickableObject* gem : holder.GetComponentsInChildren<PickableObject>(true)) armed.gemsShown &= gem->GetSceneObject().IsActiveSelf();
  return armed;
}

class PropsRunTest : public ::testing::Test {
 protected:
  PropsRunTest()
      : game([this](engine::Scene& s, LevelManager& level) {
          s.GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>());
          level._totalObstacles = 4;
          for (const char* name : {"Punch Wall", "Bomb Wall"}) {
            ObstacleForEditor entry;
            entry.Template = Piece(s, name);
            entry.ObstaclePlacement = ObstaclePlacement::Center;
            engine::Transform* t = &entry.Template->GetTransform();
            scene::BuildPunchTrap(s, t, {1.5f, 0, 0});
            scene::BuildBomb(s, t, {-1, 0, 0});
            scene::BuildCubeBurst(s, t, {0, 0, 0.5f});
            level.Obstacles.push_back(entry);
          }
          TrackForEditor track;
          track.Template = Piece(s, "Road");
          // Named after the spawner's pool, so a piece whose time is up goes back where it came from.
          track.Template->GetComponent<PoolableObject>()->PoolName = "Road";
          track.Template->GetComponent<PoolableObject>()->LifeTime = kRoadLifeTime;
          track.Template->AddComponent<AutoMover>()->Direction = {0, 0, -1};
          track.Template->GetComponent<AutoMover>()->Speed = 14;
          level.Tracks.push_back(track);
          road = track.Template.Get();
          // The finish line passes the character too, so its gems are taken.
          level.DefaultFinishLine->AddComponent<AutoMover>()->Direction = {0, 0, -1};
          level.DefaultFinishLine->GetComponent<AutoMover>()->Speed = 14;
          engine::SceneObject* burst = scene::BuildCubeBurstTemplate(s);
          scene::DecorateRoadPiece(s, *road, burst);
          scene::DecorateFinishLine(s, *level.DefaultFinishLine, burst);

          obstacles = MakeSpawner(s, "Obstacle Spawner");
          obstacles->UseLevelManager = true;
          obstacles->ObjectType = LevelManagerObjectType::Obstacles;
          roads = MakeSpawner(s, "Road Spawner");
          PoolSettings pool;
          pool.ObjectToPool = road;
          roads->Pools = {pool};

          scene::BuildPunchPresser(s, nullptr, {0, 0, kPresserZ}, 16);
          // The character: what takes the gems.
          auto* character = s.CreateObject("Character");
          character->GetTransform().SetPosition({0, 0.5f, 0});
          character->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.9f, 0.4f});
          character->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
          character->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
          auto* controller = character->AddComponent<QuarnelEngine::Scripts::Characters::CharacterController>();
          controller->AutoMoveForward = controller->MoveLeftAndRight = controller->RotateByMovement = false;
          auto* destroyer = s.CreateObject("Destroyer");
          destroyer->GetTransform().SetPosition({0, 0, kDestroyerZ});
          auto* volume = destroyer->AddComponent<engine::BoxCollider>();
          volume->SetSize({10, 4, 2});
          volume->SetIsTrigger(true);
          destroyer->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
          destroyer->AddComponent<PoolableObjectDestroyer>();
        }) {}

  static Spawner* MakeSpawner(engine::Scene& s, const char* name) {
    auto* spawner = s.CreateObject(name)->AddComponent<Spawner>();
    spawner->GetTransform().SetPosition({0, 0, kSpawnZ});
    spawner->Type = SpawnerType::Distance;
    spawner->OnlySpawnWhileGameInProgress = false;
    spawner->MinimumGap = spawner->MaximumGap = {0, 0, 4};
    return spawner;
  }

  // Steps `frames` frames; checks every piece as it comes out and notes what the props did.
  void Run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      const engine::SceneObject* lastRoad = roads->_lastSpawnedTransform.Get();
      const engine::SceneObject* lastObstacle = obstacles->_lastSpawnedTransform.Get();
      game.Engine().Step();
      for (Spawner* spawner : {roads, obstacles}) {
        engine::SceneObject* out = spawner->_lastSpawnedTransform.Get();
        if (!out || out == (spawner == roads ? lastRoad : lastObstacle)) continue;
        const Armed armed = Inspect(*out);
        EXPECT_TRUE(armed.buttonArmed && armed.fistHome && armed.bombWhole && armed.gemsShown)
            << out->GetName() << " handed out on frame " << frame;
        handedOut.push_back(out);
        names.push_back(out->GetName());
      }
      // Whatever has passed the presser has had its punch; blow up the bombs there too, as a
      // hit would, so the next hand-out has something to undo.
      for (Bomb* bomb : game.Scene().FindAllOfType<Bomb>())
        if (bomb->GetTransform().GetPosition().z < kPresserZ - 1) {
          bomb->_bombGroup->SetActive(false);
          bomb->_explosion->GetSceneObject().SetActive(true);
          ++blownUp;
        }
      for (Puncher* fist : game.Scene().FindAllOfType<Puncher>())
        if (fist->GetTransform().GetLocalPosition().x < scene::props::kFistStartX - 0.5f) punching.insert(&fist->GetSceneObject());
      for (const auto& out : handedOut)
        if (out && out->IsActiveSelf())
          for (PickableObject* gem : out->GetComponentsInChildren<PickableObject>(true))
            if (!gem->GetSceneObject().IsActiveSelf()) taken.insert(&gem->GetSceneObject());
    }
  }

  // Set while the fixture builds the scene, so declared before it.
  engine::SceneObject* road = nullptr;
  Spawner* obstacles = nullptr;
  Spawner* roads = nullptr;
  LevelFixture game;
  std::vector<engine::Ref<engine::SceneObject>> handedOut;
  std::vector<std::string> names;
  std::set<engine::SceneObject*> punching;
  std::set<engine::SceneObject*> taken;
  int blownUp = 0;
};

TEST_F(PropsRunTest, PropsAreArmedAgainEachTimeTheirHolderIsHandedOut) {
  game.level->Reset();
  Run(60 * 40);
  // Four walls, the finish line and road pieces enough to cycle through their pool.
  std::set<const engine::SceneObject*> distinct;
  for (const auto& out : handedOut)
    if (out) distinct.insert(out.Get());
  int walls = 0, finishes = 0;
  for (const std::string& name : names) {
    walls += name.find("Root") != std::string::npos;
    finishes += name.find("Finish") != std::string::npos;
  }
  EXPECT_EQ(walls, 4);
  EXPECT_EQ(finishes, 1);
  EXPECT_LT(distinct.size() + 1, handedOut.size()) << "road pieces came out of their pool again";
  EXPECT_GT(blownUp, 0);
  EXPECT_GE(punching.size(), 5u) << "every wall and road piece that crossed the presser punched";
  EXPECT_GE(taken.size(), 4u) << "the character took the gems in its lane, on the road and at the finish";
  for (const char* group : {"Punch WallRoot", "Bomb WallRoot"})
    EXPECT_EQ(game.Scene().FindObject(group), nullptr) << "passed groups are destroyed behind the character";

  // A second run: the pools take everything back and hand the finish line out again, armed.
  game.level->Reset();
  for (Spawner* spawner : {obstacles, roads}) spawner->ResetSpawner();
  handedOut.clear();
  names.clear();
  Run(60 * 30);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Finish Line(Clone)"), 1);
}

}  // namespace
