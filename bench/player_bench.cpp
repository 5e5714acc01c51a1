// One frame of the player's three figures before a wall, with physics: the visible character (its
// animator, twelve limb bodies with trigger capsules, the pass trigger), the shadow figure and the
// bump figure with its sixteen sensors inside an undug wall. Frozen: the figures hold their pose
// while the sensors test the wall; Dancing: every animator poses its hierarchy too. And the ragdoll
// falling after a bump.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_manager.h"
#include "game/player/humanoid_figure.h"
#include "game/player/player_character.h"
#include "game/player/player_figures.h"
#include "game/player/ragdoll_controller.h"
#include "game/scene/wall_template.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;

class InProgress : public GameManager::GameState {
 public:
  void Enter(GameState*) override {}
  void Exit(GameState*) override {}
  void Tick() override {}
  std::string GetName() const override { return std::string(QuarnelEngine::Scripts::Variables::GameStateName::GameInProgress); }
};

// The figures with a wall held 2 units before the character, the dance frozen in its pose.
struct PlayerScene {
  engine::Engine engine;
  player::PlayerFigures figures;

  PlayerScene() {
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::Scene& s = engine.GetScene();
    engine::SceneObject* wallTemplate = nullptr;
    s.Load([&](engine::Scene& scene) {
      scene.CreateObject("DataManager")->AddComponent<QuarnelEngine::Scripts::Managers::DataManager>()->_getSavedDataOnAwake = false;
      auto* gameObject = scene.CreateObject("GameManager");
      auto* game = gameObject->AddComponent<GameManager>();
      game->states.emplace_back(gameObject->AddComponent<InProgress>());
      auto* level = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
      figures = player::BuildPlayerFigures(scene, nullptr, {0, -0.52f, 30}, game, level);
      wallTemplate = scene::BuildWallTemplate(scene, "Wall", {{0.85f, 0.35f, 0.3f, 1}, {0.55f, 0.2f, 0.18f, 1}},
                                              engine::Layers::NameToLayer(player::kShadowFigureLayer));
    });
    figures.animations->SetDance();
    engine::SceneObject* group = s.CreateObject("Obstacle");
    group->GetTransform().SetPosition({0, 0, 2});
    auto* mover = group->AddComponent<QuarnelEngine::Scripts::Helpers::AutoMover>();
    s.Instantiate(*wallTemplate, &group->GetTransform())->SetActive(true);
    figures.shadow->GetTransform().SetParent(&group->GetTransform());
    figures.shadow->GetTransform().SetLocalPosition({0, -0.52f, -10});
    figures.bump->SetAutoMover(mover);
    figures.animations->StartRoutine(figures.animations->StopDance());
    Frames(120);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(engine::kFixedStep);
  }
};

void Frozen(benchmark::State& state) {
  PlayerScene scene;
  for (auto _ : state) scene.engine.Step(engine::kFixedStep);
}
BENCHMARK(Frozen)->Name("PlayerFrame/Frozen")->Unit(benchmark::kMicrosecond);

void Dancing(benchmark::State& state) {
  PlayerScene scene;
  scene.figures.animations->ResumeAnimation();
  for (auto _ : state) scene.engine.Step(engine::kFixedStep);
}
BENCHMARK(Dancing)->Name("PlayerFrame/Dancing")->Unit(benchmark::kMicrosecond);

// Frames of the first 1.5 s of a fall, each fall started afresh from the standing pose.
void Falling(benchmark::State& state) {
  PlayerScene scene;
  RagdollController& ragdoll = *scene.figures.character->ZintarCharacter->GetComponent<RagdollController>();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 75 == 0) {
      state.PauseTiming();
      ragdoll.ActivateRagdoll(false);
      scene.Frames(2);
      ragdoll.ActivateRagdoll(true);
      state.ResumeTiming();
    }
    scene.engine.Step(engine::kFixedStep);
  }
}
BENCHMARK(Falling)->Name("Ragdoll/Falling")->Unit(benchmark::kMicrosecond);

}  // namespace
