#include <gtest/gtest.h>

#include "game/demo/props_demo_scene.h"
#include "support/offscreen_window.h"

namespace {

using engine::Color;
using engine::Vec3;

// The props demo drawn by the real GL renderer (offscreen, software GL).
class PropsWindowTest : public SceneWindowTest {
 protected:
  void BuildScene(engine::Scene& scene) override { demo::BuildPropsDemoScene(scene); }
  Color Pixel(const Vec3& world) const { return shot.AtWorld(world); }
};

TEST_F(PropsWindowTest, TheStageShowsTheBombTheSpikesTheWaterAndTheGround) {
  // The bomb's shell, near black, in front of its centre.
  const Color shell = Pixel(demo::props::kBombPosition + Vec3(0, 0.55f, -0.2f));
  EXPECT_LT(shell.x + shell.y + shell.z, 0.6f);
  // The ground: green.
  const Color ground = Pixel({0.3f, 0, -0.1f});
  EXPECT_GT(ground.y, ground.x + 0.1f);
  EXPECT_GT(ground.y, ground.z + 0.1f);
  // The water, in the middle of its rolling grid: blue over the green ground.
  const Color water = Pixel(demo::props::kWaterCorner + Vec3(demo::props::kWaterCellsX, 0, demo::props::kWaterCellsZ) * demo::props::kWaterCellSize * 0.5f);
  EXPECT_GT(water.z, water.x + 0.3f);
  EXPECT_GT(water.z, water.y);
  // A spike at the middle of the thorn strip: grey, neither the ground's green nor dark.
  const Color spike = Pixel(demo::props::kThornsPosition + Vec3(0, 0.2f, 0));
  EXPECT_LT(std::abs(spike.x - spike.z), 0.15f);
  EXPECT_GT(spike.x, 0.3f);
}

}  // namespace
