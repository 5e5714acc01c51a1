/*
 * Scripts touches, mouse and keys, then checks frame by frame what the global Input reports.
 * Presses, moves and releases are queued, and engine.Step runs the frame in which they show up.
 * The optional last number on these calls is a delay in frames, where 0 means the next Step, so
 * calls made together count from the same frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/systems.h"
#include "engine/engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

class ScriptedInputTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // The engine is handed the system, and the raw pointer is kept for writing the script.
  engine::ScriptedInput* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());

  // Phase of touch 0 in each of the next `frames` frames; Canceled stands for "no touch".
  std::vector<TouchPhase> Phases(int frames) {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < frames; ++i) {
      engine.Step();
      // A touch that was really cancelled looks the same here as no touch, so the test with
      // TouchCancel reads the phases directly.
      phases.push_back(Input::TouchCount() > 0 ? Input::GetTouch(0).phase : TouchPhase::Canceled);
    }
    return phases;
  }
};

constexpr auto B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary, E = TouchPhase::Ended,
               None = TouchPhase::Canceled;

TEST_F(ScriptedInputTest, TouchPhasesFollowTheScript) {
  input->TouchDown(0, {10, 20});
  input->TouchMove(0, {15, 20}, 2);
  input->TouchUp(0, 4);
  // The extra parentheses stop the macro from splitting the brace list at its commas. Delays 2 and
  // 4 land in the third and fifth frames.
  EXPECT_EQ(Phases(6), (std::vector{B, S, M, S, E, None}));
}

TEST_F(ScriptedInputTest, DragMovesEvenlyWithDeltas) {
  // Five frames: one for the press, three moves of (10,20) and one for the release.
  EXPECT_EQ(input->Drag(3, {0, 0}, {30, 60}, 3), 5);
  engine.Step();
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(0, 0));
  for (int i = 1; i <= 3; ++i) {
    engine.Step();
    const engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, M);
    EXPECT_EQ(t.position, Vec2(10 * i, 20 * i));
    EXPECT_EQ(t.deltaPosition, Vec2(10, 20));
  }
  EXPECT_EQ(Phases(2), (std::vector{E, None}));
  EXPECT_FALSE(input->Pending());
}

TEST_F(ScriptedInputTest, ReleaseInTheFrameOfThePressIsSeenOneFrameLater) {
  input->TouchDown(0, {1, 1});
  input->TouchUp(0);
  input->TouchDown(0, {2, 2});  // a second tap of the same finger waits behind the first
  input->TouchUp(0);
  EXPECT_EQ(Phases(5), (std::vector{B, E, B, E, None}));

  input->PressKey("space");
  input->KeyUp("space");
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown("space"));
  engine.Step();
  EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(ScriptedInputTest, FingersKeepTheOrderTheyBeganIn) {
  input->TouchDown(5, {1, 1});
  input->TouchDown(2, {2, 2}, 1);
  input->TouchCancel(5, 2);
  engine.Step();
  engine.Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, B);
  engine.Step();
  // The cancelled touch stays listed in its place for one frame. Once it goes, finger 2 moves up
  // to index 0.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, S);
  engine.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(ScriptedInputTest, TouchOutOfRangeIsAnEmptyCanceledTouch) {
  input->TouchDown(0, {1, 1});
  engine.Step();
  // Only index 0 is in use, so -1 and 1 are the nearest indexes outside on either side.
  for (int index : {-1, 1, 100}) {
    EXPECT_EQ(Input::GetTouch(index).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(index).phase, TouchPhase::Canceled);
  }
}

TEST_F(ScriptedInputTest, LeftMouseButtonIsTouchZeroWithoutATouchScreen) {
  input->MouseDown(0, {100, 200});
  input->MouseMove({110, 200}, 1);
  input->MouseUp(0, 3);
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vec2(100, 200));
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 200));
  engine.Step();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));
  // Two frames have passed, so the release with delay 3 falls in the fourth frame, the second of
  // these.
  EXPECT_EQ(Phases(3), (std::vector{S, E, None}));

  // The right button is no touch, and the setting turns the simulation off.
  input->MouseDown(1, {5, 5});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::SetMouseSimulatesTouch(false);
  input->MouseDown(0, {5, 5});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::SetMouseSimulatesTouch(true);
  // The held button counts as a touch again at once, with no Step in between.
  EXPECT_EQ(Input::TouchCount(), 1);
  input->SetTouchSupported(true);
  engine.Step();
  EXPECT_TRUE(Input::TouchSupported());
  EXPECT_EQ(Input::TouchCount(), 0) << "a touch screen's own touches are the only touches";
}

TEST_F(ScriptedInputTest, KeysGoDownForOneFrameAndHoldUntilReleased) {
  input->KeyDown("W");
  input->KeyUp("w", 2);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("W"));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("w"));
  // Delay 2 leaves the key held for two frames and released in the third.
  engine.Step();
  EXPECT_FALSE(Input::GetKey("w"));
}

TEST_F(ScriptedInputTest, AxesFromArrowsAndLetters) {
  struct Case {
    std::vector<const char*> keys;
    float horizontal, vertical;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},          {{"right"}, 1, 0},     {{"a"}, -1, 0},           {{"left", "d"}, 0, 0},
      {{"up"}, 0, 1},      {{"s"}, 0, -1},        {{"w", "left"}, -1, 1},   {{"down", "right"}, 1, -1},
  };
  for (const Case& c : cases) {
    for (const char* key : c.keys) input->KeyDown(key);
    engine.Step();
    // Exact comparison works because a key gives its full value in its first frame. Opposite keys,
    // such as left and d, cancel out.
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.keys.size();
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << c.keys.size();
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    for (const char* key : c.keys) input->KeyUp(key);
    // Takes in the releases, so the next case starts with no key down.
    engine.Step();
  }
}

TEST(InstallSystemsTest, HeadlessRunsGetTheScriptedBackend) {
  engine::Engine engine;
  app::Options options;
  options.headless = true;
  app::InstallSystems(engine, options);
  EXPECT_NE(engine.GetSystem<engine::ScriptedInput>(), nullptr);
}

}  // namespace
