/*
 * Drives the touch clipper with scripted fingers and checks which clips reach the registry, how
 * many points the dig budget records and what the erase bar shows. A touch goes from screen pixels
 * to a point on the face plane, then becomes an outline that the registry hands to a recording
 * subject in place of a wall. Three counts move separately: cuts made, points recorded and the
 * bar's fill. Scripted events name the frame they belong to, so the number of frames run decides
 * which of them have been seen.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "framework/variables/game_state_name.h"
#include "game/wall/erase_bar.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/i_clip.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/dig_budget.h"
#include "support/named_state.h"

namespace {

using engine::Vec2;

// Stands in for a wall: records every clip that reaches the registry.
class RecordingSubject : public IDestructible {
 public:
  // Type, point count and bounds are copied because the clip is lent by reference for the length
  // of the call, and the clipper makes a new outline for its next cut.
  struct Cut {
    ClipType type;
    std::size_t points;
    ClipBounds bounds;
  };
  void ExecuteClip(const IClip& clip, ClipType clipType) override {
    cuts.push_back({clipType, clip.GetVertices().size(), clip.GetBounds()});
  }
  std::vector<Cut> cuts;
};

// Members are destroyed in reverse order, so the subject goes before the engine. TearDown empties
// the registry first, so it holds no pointer to the dead subject while the engine shuts down.
class TouchClipperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
    engine.GetScene().Load([&](engine::Scene& s) {
      auto* cameraObject = s.CreateObject("Camera");
      cameraObject->SetTag("MainCamera");
      cameraObject->GetTransform().SetPosition({0, 1, -10});
      camera = cameraObject->AddComponent<engine::Camera>();
      auto* clipperObject = s.CreateObject("Clipper");
      clipperObject->GetTransform().SetPosition({0, 0, 2});  // the wall face's depth
      clipper = clipperObject->AddComponent<RuntimeCircleClipper>();
      budget = s.CreateObject("DigBudget")->AddComponent<DigBudget>();
    });
    // The registry belongs to the engine's scene, so it is filled after the engine exists, and
    // cleared first so that the recording subject is the current one.
    DestructibleTerrainManager::Instance().ClearSubjects();
    DestructibleTerrainManager::Instance().AddSubject(&subject);
    budget->EraseBar = engine.GetScene().CreateObject("EraseBar")->AddComponent<engine::ui::Image>();
    // A fill of 0.25 is a marker: a test that still finds it knows the bar was not refreshed.
    budget->EraseBar->SetFillAmount(0.25f);
  }
  void TearDown() override { DestructibleTerrainManager::Instance().ClearSubjects(); }

  // Screen pixels of a world point on the face plane (z = 2).
  Vec2 Screen(Vec2 world) const { return Vec2(camera->WorldToScreenPoint({world.x, world.y, 2})); }

  engine::Engine engine;
  engine::ScriptedInput* input = nullptr;
  engine::Camera* camera = nullptr;
  RuntimeCircleClipper* clipper = nullptr;
  DigBudget* budget = nullptr;
  RecordingSubject subject;
};

TEST_F(TouchClipperTest, TouchDownCutsADecagonUnderTheFingerWithoutMovingTheBar) {
  input->TouchDown(0, Screen({1, 2}));
  engine.Step();
  ASSERT_EQ(subject.cuts.size(), 1u);
  EXPECT_EQ(subject.cuts[0].type, ClipType::Sub);
  EXPECT_EQ(subject.cuts[0].points, 10u);
  // The bounds are the centre minus and plus the radius of 0.6: 1 - 0.6 = 0.4 and 2 + 0.6 = 2.6.
  // They are the circle's box, since a regular decagon cannot have corners at both the far left
  // and the very top.
  EXPECT_NEAR(subject.cuts[0].bounds.lowerPoint.x, 0.4f, 1e-3f);
  EXPECT_NEAR(subject.cuts[0].bounds.upperPoint.y, 2.6f, 1e-3f);
  ASSERT_EQ(budget->BlockTouchPoints.size(), 1u);
  EXPECT_NEAR(budget->BlockTouchPoints[0].x, 1.0f, 1e-3f);
  // A point was recorded, yet the bar keeps its marker: touch-down alone does not refresh it.
  EXPECT_EQ(budget->EraseBar->FillAmount(), 0.25f);

  // A second touch-down within a quarter diameter cuts again but records no new point.
  input->TouchUp(0);
  // The new point is about 0.28 from the first, just under the limit of 1.2 / 4 = 0.3.
  input->TouchDown(0, Screen({1.2f, 2.2f}), 1);
  engine.RunFrames(2);
  EXPECT_EQ(subject.cuts.size(), 2u);
  EXPECT_EQ(budget->BlockTouchPoints.size(), 1u);
}

TEST_F(TouchClipperTest, ShortMovesAddUpUntilAStepExceedsTheMinimum) {
  input->TouchDown(0, Screen({0, 0}));
  input->TouchMove(0, Screen({0.05f, 0}), 1);
  input->TouchMove(0, Screen({0.15f, 0}), 2);
  // These two frames take the touch-down and the first move; the second move waits for the step
  // below.
  engine.RunFrames(2);
  EXPECT_EQ(subject.cuts.size(), 1u);  // 0.05 from the last cut: nothing
  engine.Step();
  // The distance counts from the last cut, not from the last finger position: 0.15 is enough,
  // while 0.05 was not. Measured from frame to frame, a slow drag might never cut.
  ASSERT_EQ(subject.cuts.size(), 2u);
  EXPECT_EQ(subject.cuts[1].points, 12u);  // a capsule from the last cut to the finger
  // The capsule reaches one radius past both ends: 0 - 0.6 = -0.6 and 0.15 + 0.6 = 0.75.
  EXPECT_NEAR(subject.cuts[1].bounds.lowerPoint.x, -0.6f, 1e-3f);
  EXPECT_NEAR(subject.cuts[1].bounds.upperPoint.x, 0.75f, 1e-3f);
  EXPECT_NEAR(clipper->previousTouchPoint.x, 0.15f, 1e-3f);
  // The point lies within a quarter diameter of the first, so the count stays, but the bar refreshes.
  EXPECT_EQ(budget->BlockTouchPoints.size(), 1u);
  // The fill is recorded points over the limit, here one point over the default of 75.
  EXPECT_FLOAT_EQ(budget->EraseBar->FillAmount(), 1.0f / 75.0f);
}

TEST_F(TouchClipperTest, OnlyTouchZeroCountsAndOtherPhasesCutNothing) {
  input->TouchDown(0, Screen({0, 0}));
  input->TouchDown(1, Screen({3, 3}), 1);
  input->TouchMove(1, Screen({4, 3}), 2);
  engine.RunFrames(3);
  EXPECT_EQ(subject.cuts.size(), 1u);
  // The second finger moved in this frame, but the phase is that of finger 0, which rests.
  EXPECT_EQ(clipper->touchPhase, engine::TouchPhase::Stationary);
  input->TouchUp(0);
  engine.Step();
  EXPECT_EQ(clipper->touchPhase, engine::TouchPhase::Ended);
  EXPECT_EQ(subject.cuts.size(), 1u);
}

TEST_F(TouchClipperTest, SpentBudgetIgnoresTouchesEntirely) {
  budget->MaxTouchAmount = 2;
  // Three steps from 0 to 3 put the finger at 0, 1, 2 and 3, far enough apart for each to count as
  // a new point.
  input->Drag(0, Screen({0, 0}), Screen({3, 0}), 3);
  engine.RunFrames(5);
  // Down at 0 and one step to 1 record two points; the budget then stops every later step.
  EXPECT_EQ(budget->BlockTouchPoints.size(), 2u);
  EXPECT_EQ(subject.cuts.size(), 2u);
  // The finger has been lifted by now, but the phase still stands at the last step taken before
  // the budget ran out.
  EXPECT_EQ(clipper->touchPhase, engine::TouchPhase::Moved);  // not even the phase is taken
  EXPECT_FLOAT_EQ(budget->EraseBar->FillAmount(), 1.0f);

  // A new wall's empty list starts digging again.
  budget->BlockTouchPoints.clear();
  input->TouchDown(0, Screen({0, 0}));
  engine.Step();
  EXPECT_EQ(subject.cuts.size(), 3u);
}

TEST_F(TouchClipperTest, FillBarShowsTheBarsOnlyDuringARun) {
  using QuarnelEngine::Scripts::Managers::GameManager;
  using QuarnelEngine::Scripts::Variables::GameStateName;
  GameManager* gameManager = nullptr;
  engine.GetScene().Load([&](engine::Scene& s) {
    auto* object = s.CreateObject("GameManager");
    gameManager = object->AddComponent<GameManager>();
    // The manager switches by state name, so both states exist before the switch below.
    for (std::string_view name : {GameStateName::Loadout, GameStateName::GameInProgress}) {
      auto* state = object->AddComponent<NamedState>();
      state->name = std::string(name);
      gameManager->states.emplace_back(state);
    }
  });
  auto* background = engine.GetScene().CreateObject("Background")->AddComponent<engine::ui::Image>();
  budget->BackGroundBar = background;
  budget->EraseBar->GetSceneObject().SetActive(false);
  background->GetSceneObject().SetActive(false);
  budget->MaxTouchAmount = 50;
  budget->BlockTouchPoints.assign(25, Vec2(0));
  // Before the run starts the fill is still worked out, 25 / 50 = 0.5, but both bars stay hidden.
  budget->FillBar();
  EXPECT_FLOAT_EQ(budget->EraseBar->FillAmount(), 0.5f);
  EXPECT_FALSE(budget->EraseBar->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(budget->_currentAmount, 25.0f);

  // From here on the same call also makes both bars active.
  gameManager->SwitchState(GameStateName::GameInProgress);
  budget->BlockTouchPoints.assign(50, Vec2(0));
  budget->FillBar();
  EXPECT_FLOAT_EQ(budget->EraseBar->FillAmount(), 1.0f);
  EXPECT_TRUE(budget->EraseBar->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(background->GetSceneObject().IsActiveSelf());

  // The bar component a UI event can refresh shows the same ratio.
  auto* eraseBar = engine.GetScene().CreateObject("Bar")->AddComponent<EraseBar>();
  // The component gets just its image; points and limit still come from the budget, so 10 / 50
  // gives 0.2.
  eraseBar->_eraseBar = background;
  budget->BlockTouchPoints.resize(10);
  eraseBar->FillBar();
  EXPECT_FLOAT_EQ(background->FillAmount(), 0.2f);
}

}  // namespace
