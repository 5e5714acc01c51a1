#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/demo/wall_demo_scene.h"
#include "game/wall/runtime_circle_clipper.h"
#include "support/offscreen_window.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::Vec2;

bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance && std::abs(a.z - b.z) < tolerance;
}

// The wall demo drawn by the real GL renderer (offscreen, software GL), dug through scripted input.
class WallWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = OpenOffscreenWindow(engine, &error);
    if (!window) GTEST_SKIP() << "no offscreen GL window here: " << error;
    input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
    demo::BuildWallDemoScene(engine.GetScene(), false);
    engine.RunFrames(60);  // the wall has swung up
  }

  Vec2 Screen(Vec2 world) const { return Vec2(engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0})); }

  // The screen pixel where the camera sees this point of the face plane.
  Color Pixel(Vec2 world) const { return shot.AtWorld({world.x, world.y, 0}); }

  void Screenshot() { ASSERT_TRUE(shot.Take(*window, dir.Path() / "wall.png")); }

  engine::Engine engine;
  engine::Window* window = nullptr;
  engine::ScriptedInput* input = nullptr;
  TempDir dir;
  ::Screenshot shot;
};

TEST_F(WallWindowTest, BackgroundShowsThroughTheDugHoleUntilAFillClosesIt) {
  input->Drag(0, Screen({-1, 2.5f}), Screen({1, 2.5f}), 10);
  engine.RunFrames(12);
  ASSERT_NO_FATAL_FAILURE(Screenshot());

  // Along the stroke the sky shows; beside it the face is drawn, lit, in its own red.
  for (float x : {-1.0f, 0.0f, 1.0f}) EXPECT_TRUE(Near(Pixel({x, 2.5f}), demo::wall::kSkyColor)) << x;
  const Color face = Pixel({0, 1.0f});
  EXPECT_FALSE(Near(face, demo::wall::kSkyColor));
  EXPECT_GT(face.x, face.y);
  EXPECT_GT(face.x, face.z);

  // A fill tapped into the middle of the hole brings the face back there, and only there.
  engine.GetScene().FindFirstOfType<RuntimeCircleClipper>()->clipType = ClipType::Add;
  input->Tap(0, Screen({0, 2.5f}));
  engine.RunFrames(3);
  ASSERT_NO_FATAL_FAILURE(Screenshot());
  EXPECT_TRUE(Near(Pixel({0, 2.5f}), face)) << "refilled";
  EXPECT_TRUE(Near(Pixel({-1, 2.5f}), demo::wall::kSkyColor));
}

// The renderer lowers the wall with distance; a finger on the drawn wall digs under the finger.
TEST_F(WallWindowTest, InABentWorldTheHoleOpensUnderTheFinger) {
  struct Bend {
    Bend() { engine::Shader::SetGlobalFloat("_CurveStrength", 0.02f); }  // a unit lower at the wall
    ~Bend() { engine::Shader::SetGlobalFloat("_CurveStrength", 0); }
  } bend;
  engine.RunFrames(1);
  input->Drag(0, Screen({-1, 2.5f}), Screen({1, 2.5f}), 10);
  engine.RunFrames(12);
  ASSERT_NO_FATAL_FAILURE(Screenshot());
  for (float x : {-1.0f, 0.0f, 1.0f}) EXPECT_TRUE(Near(Pixel({x, 2.5f}), demo::wall::kSkyColor)) << x;
  EXPECT_FALSE(Near(Pixel({0, 1.0f}), demo::wall::kSkyColor));
}

}  // namespace
