#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/system_info.h"
#include "game/player/player_figures.h"
#include "game/scene/dance_demo_scene.h"
#include "support/offscreen_window.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::Vec3;
namespace demo = scene::dance_demo;

// The dance demo drawn by the real GL renderer (offscreen, software GL).
class DanceWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::SystemInfo::SetGraphicsDeviceName(headlessDevice); }
  void SetUp() override {
    std::string error;
    engine::Window* window = OpenOffscreenWindow(engine, &error);
    if (!window) GTEST_SKIP() << "no offscreen GL window here: " << error;
    scene::BuildDanceDemoScene(engine.GetScene());
    engine.RunFrames(30);
    ASSERT_TRUE(shot.Take(*window, dir.Path() / "dance.png"));
  }

  const std::string headlessDevice = engine::SystemInfo::GraphicsDeviceName();
  engine::Engine engine;
  TempDir dir;
  Screenshot shot;
};

TEST_F(DanceWindowTest, TheFigureStandsBeforeTheWallAndItsSilhouetteDarkensTheFace) {
  // The shadow figure's chest, straight along z on the face: dark, unlike the face beside it.
  const Color silhouette = shot.AtWorld({0, 1.35f, demo::kWallZ});
  const Color face = shot.AtWorld({1.4f, 3.0f, demo::kWallZ});
  EXPECT_LT(silhouette.x + silhouette.y + silhouette.z, 0.6f);
  EXPECT_GT(silhouette.z, silhouette.x);  // the bluish shadow, not the figure in front
  EXPECT_GT(face.x, 0.6f);
  EXPECT_GT(face.x, face.z + 0.3f);
  // The visible figure's shirt, lit orange, in front of the wall.
  const Color shirt = shot.AtWorld({0, 1.2f, 0});
  EXPECT_GT(shirt.x, 0.6f);
  EXPECT_GT(shirt.x, shirt.z + 0.3f);
}

}  // namespace
