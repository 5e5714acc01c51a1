/*
 * Drives a character through a real engine with physics and scripted keys and touches, then checks
 * steering, falling, resetting and animation triggers. Input flows from ScriptedInput to the
 * InputManager's touch axes, from there to the controller's smoothed movement, and finally to the
 * character's x position. Triggers fired by the humanoid are read back from the animator. The
 * fixture builds the scene in one load and keeps raw pointers to its parts; tests either run whole
 * frames or set the clock and call the controller directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "framework/characters/character_controller.h"
#include "framework/characters/humanoid_controller.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/input_manager.h"
#include "framework/variables/game_state_name.h"
#include "support/named_state.h"

namespace {

using engine::Vec3;
using QuarnelEngine::Scripts::Characters::CharacterController;
using QuarnelEngine::Scripts::Characters::HumanoidController;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::InputManager;
using QuarnelEngine::Scripts::Variables::GameStateName;


// A character one unit wide and high at (0, 1, 0), with a model holder and its animator, a
// kinematic body, the input manager and a game manager with named states.
class CharacterControllerTest : public ::testing::Test {
 protected:
  // Input and physics join the engine before the scene loads, and the fields are set inside the
  // load so that they are in place when the components' start-up handlers run.
  CharacterControllerTest() {
    input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.GetScene().Load([this](engine::Scene& s) {
      auto* gameObject = s.CreateObject("GameManager");
      game = gameObject->AddComponent<GameManager>();
      for (std::string_view name : {GameStateName::GameInProgress, GameStateName::GameOver}) {
        auto* state = gameObject->AddComponent<NamedState>();
        state->name = std::string(name);
        game->states.emplace_back(state);
      }
      inputManager = s.CreateObject("Input")->AddComponent<InputManager>();
      // Ten pixels of drag make a full axis, so a drag of 5 pixels reads as 0.5.
      inputManager->SensitivityX = inputManager->SensitivityY = 10;
      character = s.CreateObject("Character");
      character->GetTransform().SetPosition({0, 1, 0});
      character->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      character->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      holder = s.CreateObject("Holder", &character->GetTransform());
      animator = s.CreateObject("Model", &holder->GetTransform())->AddComponent<engine::Animator>();
      humanoid = character->AddComponent<HumanoidController>();
      humanoid->CharacterAnimator = animator;
      controller = character->AddComponent<CharacterController>();
      // With both off, sideways steering is the movement under test.
      controller->AutoMoveForward = false;
      controller->RotateByMovement = false;
    });
  }
  float X() const { return character->GetTransform().GetPosition().x; }
  // Creates a trigger box exactly where the character starts, so the next physics steps report an
  // overlap. The layer decides how the character reacts.
  engine::SceneObject* Trigger(const char* name, int layer) {
    auto* o = engine.GetScene().CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition({0, 1, 0});
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return o;
  }

  engine::Engine engine;
  engine::ScriptedInput* input = nullptr;
  GameManager* game = nullptr;
  InputManager* inputManager = nullptr;
  engine::SceneObject* character = nullptr;
  engine::SceneObject* holder = nullptr;
  engine::Animator* animator = nullptr;
  HumanoidController* humanoid = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, BoundsComeFromTheBoxAndTheStartFromTheLocalPosition) {
  EXPECT_FLOAT_EQ(controller->_maxBoundsX, 1.5f);
  EXPECT_FLOAT_EQ(controller->_maxBoundsY, 1.5f);
  EXPECT_FLOAT_EQ(controller->_startPosY, 1);
  // Activation ran the run trigger.
  EXPECT_TRUE(animator->IsTriggerSet("Running"));
}

TEST_F(CharacterControllerTest, NothingMovesBeforeTheDelayThenInputSteersWithInertiaInsideTheRoad) {
  input->KeyDown("right");
  // Thirty frames at 60 a second are 0.5 s, inside the delay although the key is already down.
  // Forty more make about 1.17 s, just past it, while the smoothed movement is still between 0 and
  // 1.
  engine.RunFrames(30);
  EXPECT_EQ(X(), 0);  // the delay of 1 s
  engine.RunFrames(40);
  EXPECT_TRUE(controller->_shouldMove);
  EXPECT_GT(X(), 0);
  EXPECT_GT(controller->_currentMovement, 0);
  EXPECT_LT(controller->_currentMovement, 1);
  engine.RunFrames(240);
  EXPECT_FLOAT_EQ(X(), 1.5f);  // held at the edge of the band
  input->KeyUp("right");
  engine.RunFrames(1);
  const float coasting = controller->_currentMovement;
  EXPECT_GT(coasting, 0);  // the smoothed input decays, the character coasts
  engine.RunFrames(300);
  // Five seconds without input shrink the movement below a hundredth of its value; it decays
  // towards zero, so the check is relative rather than exact.
  EXPECT_LT(controller->_currentMovement, coasting * 0.01f);
}

TEST_F(CharacterControllerTest, MovementStepCases) {
  // Set by hand to skip the start delay, since no frames run in this test.
  controller->_shouldMove = true;
  struct Case {
    float inertia, dt, touch, expectMovement, expectX;
  };
  // Inertia at or below the frame time takes the input at once; a frame longer than 1 s moves by
  // the full speed once.
  for (const Case c : {Case{0.01f, 0.02f, 1, 1, 0.24f}, Case{1, 0.5f, 1, 0.5f, 3.0f}, Case{0.5f, 2, -1, -1, -12}}) {
    character->GetTransform().SetPosition({0, 1, 0});
    controller->_currentMovement = 0;
    controller->MovementInertia = c.inertia;
    // Wide enough that the clamp at the road's edge does not cut off the move of 12 units.
    controller->_maxBoundsX = 100;
    inputManager->TouchX = c.touch;
    engine.GetClock().deltaTime = c.dt;
    controller->MoveByTouch();
    EXPECT_FLOAT_EQ(controller->_currentMovement, c.expectMovement) << c.inertia << " " << c.dt;
    EXPECT_NEAR(X(), c.expectX, 1e-4f) << c.inertia << " " << c.dt;
  }
}

TEST_F(CharacterControllerTest, AColliderAsWideAsTheRoadCannotLeaveItsStart) {
  // A band of zero width must clamp x to 0 even under full input.
  controller->_maxBoundsX = 0;
  controller->_shouldMove = true;
  inputManager->TouchX = 1;
  engine.GetClock().deltaTime = 0.5f;
  controller->MoveByTouch();
  EXPECT_EQ(X(), 0);
}

TEST_F(CharacterControllerTest, AGapDropsTheCharacterOnceAndEndsTheRunAfterTheFall) {
  game->SwitchState(GameStateName::GameInProgress);
  engine.RunFrames(2);
  Trigger("Gap", engine::Layers::NameToLayer("Gap"));
  // The overlap is reported by the physics step, so the new trigger needs frames to run before the
  // fall can be checked.
  engine.RunFrames(2);
  EXPECT_TRUE(controller->_falling);
  EXPECT_FALSE(controller->IsEnabled());
  EXPECT_FALSE(character->GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_TRUE(humanoid->_dying);
  EXPECT_TRUE(animator->IsTriggerSet("Death"));
  // A second gap and a cube during the fall: no second fall, no push while dying.
  animator->ResetTrigger("Death");
  Trigger("Gap 2", engine::Layers::NameToLayer("Gap"));
  Trigger("Cube", engine::Layers::NameToLayer("GameCube"));
  engine.RunFrames(2);
  EXPECT_FALSE(animator->IsTriggerSet("Death"));
  EXPECT_FALSE(animator->IsTriggerSet("JogBox"));
  // With the 2 + 2 frames already run since the gap, this makes 60 frames or 1.0 s, short of the
  // 1.1 s. The ten after it reach about 1.17 s.
  engine.RunFrames(56);
  EXPECT_EQ(game->CurrentState->GetName(), GameStateName::GameInProgress);  // 1.1 s after the gap, not before
  engine.RunFrames(10);
  EXPECT_EQ(game->CurrentState->GetName(), GameStateName::GameOver);
  // Ending the run hands the body back to kinematic control and clears the dying flag, while the
  // character stays lying, turned 90 degrees about x.
  EXPECT_TRUE(character->GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(humanoid->_dying);
  EXPECT_NEAR(character->GetTransform().GetEulerAngles().x, 90, 1);
}

TEST_F(CharacterControllerTest, ResetPositionReturnsToTheStartAtZeroDepthAndReattachesTheModel) {
  // Moves the character off its start on all three axes and detaches and turns the holder, so each
  // part of the reset has something to undo.
  character->GetTransform().SetPosition({1, 2, 7});
  character->GetTransform().SetEulerAngles({90, 0, 0});
  holder->GetTransform().SetParent(nullptr);
  holder->GetTransform().SetEulerAngles({0, 180, 0});
  humanoid->Die();
  controller->ResetPosition();
  EXPECT_EQ(character->GetTransform().GetPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(holder->GetTransform().GetParent(), &character->GetTransform());
  EXPECT_EQ(holder->GetTransform().GetLocalPosition(), CharacterController::kModelHolderPosition);
  // A rotation angle of zero means that the holder's 180 degree turn is gone, not merely carried
  // over to the new parent.
  EXPECT_NEAR(glm::angle(holder->GetTransform().GetLocalRotation()), 0, 1e-4f);
  EXPECT_FALSE(humanoid->_dying);
}

TEST_F(CharacterControllerTest, HumanoidTriggersAndTheDyingRule) {
  // Activation already set this trigger, so it is cleared to keep it out of the later checks.
  animator->ResetTrigger("Running");
  humanoid->Push();
  humanoid->Push();  // once until the next run
  EXPECT_TRUE(animator->IsTriggerSet("JogBox"));
  EXPECT_TRUE(humanoid->_pushing);
  animator->ResetTrigger("JogBox");
  // The pushing flag is still set, so this push must not fire again; Run clears the flag.
  humanoid->Push();
  EXPECT_FALSE(animator->IsTriggerSet("JogBox"));
  humanoid->Run();
  EXPECT_FALSE(humanoid->_pushing);
  humanoid->Die();
  animator->ResetTrigger("Running");
  // Dying blocks Run and Idle, so neither trigger may appear. Jump, Spin and Dance below still get
  // through.
  humanoid->Run();
  humanoid->Idle();
  EXPECT_FALSE(animator->IsTriggerSet("Running"));
  EXPECT_FALSE(animator->IsTriggerSet("DynIdle"));
  humanoid->Jump();
  humanoid->Spin();
  humanoid->Dance();
  for (const char* trigger : {"Jumping", "Spin", "WaveDance", "Death"}) EXPECT_TRUE(animator->IsTriggerSet(trigger)) << trigger;
}

TEST_F(CharacterControllerTest, InputAxesFollowTheDragSinceTheLastMoveAndFallBackToTheKeys) {
  input->TouchDown(0, {100, 100});
  // The last argument delays the event by that many frames. Frame 1 sees only the press, so the
  // axis is 0. Frame 2 sees 5 pixels right and 20 down, giving 0.5 and -2 clamped to -1. Frame 3
  // sees 35 more to the right and none vertically.
  input->TouchMove(0, {105, 80}, 1);
  input->TouchMove(0, {140, 80}, 2);
  engine.RunFrames(1);
  EXPECT_EQ(inputManager->TouchX, 0);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(inputManager->TouchX, 0.5f);
  EXPECT_FLOAT_EQ(inputManager->TouchY, -1);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(inputManager->TouchX, 1);  // 35 pixels since the last move, clamped
  EXPECT_EQ(inputManager->TouchY, 0);
  // Held still: nothing from the pointer, the keys fill in.
  input->KeyDown("left", 0);
  engine.RunFrames(1);
  EXPECT_EQ(inputManager->TouchX, -1);
  EXPECT_EQ(inputManager->TouchY, 0);
  input->KeyUp("left");
  input->TouchUp(0);
  engine.RunFrames(2);
  EXPECT_FALSE(inputManager->_isPressed);
  EXPECT_EQ(inputManager->TouchX, 0);
}

TEST_F(CharacterControllerTest, AZeroSensitivityGivesFullInputInsteadOfNaN) {
  inputManager->SensitivityX = inputManager->SensitivityY = 0;
  input->TouchDown(0, {100, 100});
  input->TouchMove(0, {101, 100}, 1);
  engine.RunFrames(2);
  // One pixel over a sensitivity of 0 is infinite and clamps to 1. The y axis did not move, and 0
  // / 0 must read as 0.
  EXPECT_EQ(inputManager->TouchX, 1);
  EXPECT_EQ(inputManager->TouchY, 0);
}

}  // namespace
