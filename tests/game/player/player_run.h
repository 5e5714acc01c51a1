#pragma once
// A run as far as the player goes, headless with real physics: the camera, the managers, the three
// figures from their builders, and real walls (the destructible wall, its face and its edge
// collider) placed the way the level manager places them, moving toward the character.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_manager.h"
#include "game/player/player_character.h"
#include "game/player/player_figures.h"
#include "game/player/pose_outline.h"
#include "game/player/ragdoll_controller.h"
#include "engine/core/layers.h"
#include "game/player/humanoid_figure.h"
#include "game/scene/wall_template.h"
#include "support/named_state.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/dig_budget.h"

namespace player_test {

using engine::Vec2;
using engine::Vec3;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

inline constexpr float kApproachSpeed = 14;
inline constexpr Vec3 kCameraPosition{0, 1.6f, -6};

class PlayerRun : public ::testing::Test {
 protected:
  PlayerRun() {
    physics = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
    input->SetTouchSupported(true);
    engine.GetScene().Load([this](engine::Scene& s) { Build(s); });
  }

  void Build(engine::Scene& s) {
    auto* cameraObject = s.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition(kCameraPosition);
    camera = cameraObject->AddComponent<engine::Camera>();

    auto* data = s.CreateObject("DataManager")->AddComponent<QuarnelEngine::Scripts::Managers::DataManager>();
    data->_getSavedDataOnAwake = false;
    auto* gameObject = s.CreateObject("GameManager");
    game = gameObject->AddComponent<GameManager>();
    for (std::string_view name : {GameStateName::Loadout, GameStateName::GameInProgress, GameStateName::Win, GameStateName::GameOver}) {
      auto* state = gameObject->AddComponent<NamedState>();
      state->name = std::string(name);
      game->states.emplace_back(state);
    }
    game->_perfectTexts = {"Perfect!"};
    game->_perfectText = s.CreateObject("PerfectText")->AddComponent<engine::ui::Text>();
    game->IsPassedParticle = s.CreateObject("PassParticles")->AddComponent<engine::ParticleSystem>();

    level = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
    budget = s.CreateObject("DigBudget")->AddComponent<DigBudget>();
    budget->MaxTouchAmount = 1000;
    budget->EraseBar = s.CreateObject("EraseBar")->AddComponent<engine::ui::Image>();

    figures = player::BuildPlayerFigures(s, nullptr, {0, -0.52f, 30}, game, level);
    wallTemplate = scene::BuildWallTemplate(s, "Wall", {{0.85f, 0.35f, 0.3f, 1}, {0.55f, 0.2f, 0.18f, 1}},
                                            engine::Layers::NameToLayer(player::kShadowFigureLayer));
    shadowAnimator = player::FigureAnimator(*figures.shadow);
    bumpAnimator = player::FigureAnimator(figures.bump->GetSceneObject());
    visibleAnimator = player::FigureAnimator(figures.character->GetSceneObject());
  }

  // The run begins: the game in progress, the dance of the run started (the level's, or the one given).
  void StartRun(std::string_view dance = "") {
    game->SwitchState(GameStateName::GameInProgress);
    if (dance.empty()) {
      figures.animations->SetDance();
    } else {
      for (engine::Animator* a : {shadowAnimator, bumpAnimator, visibleAnimator}) a->SetTrigger(dance);
    }
    engine.RunFrames(1);
  }

  // A wall group at z, moving toward the character, with the shadow and bump figures attached and
  // the freeze started, as the level manager places each wall.
  engine::SceneObject* PlaceWall(float z) {
    engine::Scene& s = engine.GetScene();
    s.BeginLoad();
    group = s.CreateObject("Obstacle");
    group->GetTransform().SetPosition({0, 0, z});
    mover = group->AddComponent<QuarnelEngine::Scripts::Helpers::AutoMover>();
    mover->Direction = Vec3(0, 0, -1);
    mover->Speed = kApproachSpeed;

    engine::SceneObject* clone = s.Instantiate(*wallTemplate, &group->GetTransform());
    clone->SetActive(true);
    wall = clone->GetComponentInChildren<DestructibleTrunk>();
    // The touch clipper rides at the face's depth.
    s.CreateObject("Touch Clipper", &group->GetTransform())->AddComponent<RuntimeCircleClipper>();
    s.EndLoad();

    figures.shadow->GetTransform().SetParent(&group->GetTransform());
    figures.shadow->GetTransform().SetLocalPosition({0, -0.52f, -10});
    figures.bump->SetAutoMover(mover);
    game->RigTriggerCount = 0;
    game->IsBump = false;
    figures.animations->StartRoutine(figures.animations->StopDance());
    return group;
  }

  // Seconds of frames at 60 per second.
  void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
  bool Frozen() const { return shadowAnimator->GetSpeed() == 0 && bumpAnimator->GetSpeed() == 0 && visibleAnimator->GetSpeed() == 0; }

  // Drags touch 0 along each stroke of the bump figure's pose on the wall face, one step a frame,
  // as a finger would; `skip` leaves out that stroke (0 torso, 1 and 2 arms, 3 and 4 legs).
  int DigPose(int skip = -1) {
    const float faceZ = group->GetTransform().GetPosition().z;
    const auto strokes = player::PoseStrokes(*bumpAnimator);
    int frame = 0;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      if (static_cast<int>(i) == skip) continue;
      const auto& stroke = strokes[i];
      auto screen = [&](Vec2 p) { return Vec2(camera->WorldToScreenPoint(Vec3(p, faceZ))); };
      input->TouchDown(0, screen(stroke.front()), frame++);
      for (std::size_t k = 1; k < stroke.size(); ++k)
        for (int step = 1; step <= 4; ++step)
          input->TouchMove(0, screen(glm::mix(stroke[k - 1], stroke[k], static_cast<float>(step) / 4)), frame++);
      input->TouchUp(0, frame++);
    }
    return frame;
  }

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
  engine::ScriptedInput* input = nullptr;
  engine::Camera* camera = nullptr;
  GameManager* game = nullptr;
  LevelManager* level = nullptr;
  DigBudget* budget = nullptr;
  player::PlayerFigures figures;
  engine::Animator* shadowAnimator = nullptr;
  engine::Animator* bumpAnimator = nullptr;
  engine::Animator* visibleAnimator = nullptr;
  engine::SceneObject* wallTemplate = nullptr;
  engine::SceneObject* group = nullptr;
  QuarnelEngine::Scripts::Helpers::AutoMover* mover = nullptr;
  DestructibleTrunk* wall = nullptr;
};

}  // namespace player_test
