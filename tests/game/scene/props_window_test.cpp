#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/system_info.h"
#include "game/scene/props_demo_scene.h"
#include "support/offscreen_window.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::Vec3;
namespace demo = scene::props_demo;

// The props demo drawn by the real GL renderer (offscreen, software GL).
class PropsWindowTest : public ::testing::Test {
 protected:
  // The window names the GL device for the whole process; the headless tests after this one expect none.
  void TearDown() override { engine::SystemInfo::SetGraphicsDeviceName(headlessDevice); }
  void SetUp() override {
    std::string error;
    engine::Window* window = OpenOffscreenWindow(engine, &error);
    if (!window) GTEST_SKIP() << "no offscreen GL window here: " << error;
    scene::BuildPropsDemoScene(engine.GetScene());
    engine.RunFrames(30);
    ASSERT_TRUE(shot.Take(*window, dir.Path() / "props.png"));
  }
  Color Pixel(const Vec3& world) const { return shot.AtWorld(world); }

  const std::string headlessDevice = engine::SystemInfo::GraphicsDeviceName();
  engine::Engine engine;
  TempDir dir;
  Screenshot shot;
};

TEST_F(PropsWindowTest, TheStageShowsTheBombTheSpikesTheWaterAndTheGround) {
  // The bomb's shell, near black, in front of its centre.
  const Color shell = Pixel(demo::kBombPosition + Vec3(0, 0.55f, -0.2f));
  EXPECT_LT(shell.x + shell.y + shell.z, 0.6f);
  // The ground: green.
  const Color ground = Pixel({0.3f, 0, -0.1f});
  EXPECT_GT(ground.y, ground.x + 0.1f);
  EXPECT_GT(ground.y, ground.z + 0.1f);
  // The water, in the middle of its rolling grid: blue over the green ground.
  const Color water = Pixel(demo::kWaterCorner + Vec3(demo::kWaterCellsX, 0, demo::kWaterCellsZ) * demo::kWaterCellSize * 0.5f);
  EXPECT_GT(water.z, water.x + 0.3f);
  EXPECT_GT(water.z, water.y);
  // A spike at the middle of the thorn strip: grey, neither the ground's green nor dark.
  const Color spike = Pixel(demo::kThornsPosition + Vec3(0, 0.2f, 0));
  EXPECT_LT(std::abs(spike.x - spike.z), 0.15f);
  EXPECT_GT(spike.x, 0.3f);
}

}  // namespace
