#include <gtest/gtest.h>

#include "game/player/player_figures.h"
#include "game/demo/dance_demo_scene.h"
#include "support/offscreen_window.h"

namespace {

using engine::Color;
using engine::Vec3;

// The dance demo drawn by the real GL renderer (offscreen, software GL).
class DanceWindowTest : public SceneWindowTest {
 protected:
  void BuildScene(engine::Scene& scene) override { demo::BuildDanceDemoScene(scene); }
};

TEST_F(DanceWindowTest, TheFigureStandsBeforeTheWallAndItsSilhouetteDarkensTheFace) {
  // The shadow figure's chest, straight along z on the face: dark, unlike the face beside it.
  const Color silhouette = shot.AtWorld({0, 1.35f, demo::dance::kWallZ});
  const Color face = shot.AtWorld({1.4f, 3.0f, demo::dance::kWallZ});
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
