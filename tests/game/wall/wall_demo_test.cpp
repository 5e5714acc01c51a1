#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "game/wall/dig_budget.h"
#include "game/demo/wall_demo_scene.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/destructible_trunk_face_renderer.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class WallDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
    demo::BuildWallDemoScene(engine.GetScene(), false);
    engine.RunFrames(60);  // the entry swing is over
    wall = engine.GetScene().FindFirstOfType<DestructibleTrunk>();
    budget = DigBudget::Instance();
  }
  Vec2 Screen(Vec2 world) const {
    return Vec2(engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, demo::wall::kWallPosition.z}));
  }
  float TexelAlpha(Vec2 world) const {
    const Vec2 uv = (world - Vec2(demo::wall::kWallPosition)) / wall->width;
    return wall->renderer->renderTexture->GetPixel(static_cast<int>(uv.x * 1024), static_cast<int>(uv.y * 1024)).w;
  }

  engine::Engine engine;
  engine::ScriptedInput* input = nullptr;
  DestructibleTrunk* wall = nullptr;
  DigBudget* budget = nullptr;
};

TEST_F(WallDemoTest, DraggingDigsAHoleAlongTheFingerAndFillsTheBar) {
  input->Drag(0, Screen({-1, 2}), Screen({1, 2}), 10);
  engine.RunFrames(12);
  EXPECT_EQ(TexelAlpha({-1, 2}), 0.0f);
  EXPECT_EQ(TexelAlpha({0, 2}), 0.0f);
  EXPECT_EQ(TexelAlpha({1, 2}), 0.0f);
  EXPECT_EQ(TexelAlpha({0, 3.5f}), 1.0f);
  // The blocks along the stroke lost material: the one under the middle of the stroke is gone.
  EXPECT_TRUE(wall->BlockAt(5, 5).polygons.empty());
  EXPECT_EQ(wall->BlockAt(5, 9).polygons.size(), 1u);
  // Steps of 0.2 on one line: a point is recorded only beyond a quarter diameter (0.3) from the
  // earlier ones, so every other step counts.
  EXPECT_EQ(budget->BlockTouchPoints.size(), 6u);
  EXPECT_FLOAT_EQ(budget->EraseBar->FillAmount(), 6.0f / 75.0f);
}

TEST_F(WallDemoTest, DiggingStopsAtTheBudget) {
  budget->MaxTouchAmount = 4;
  input->Drag(0, Screen({-1.8f, 1}), Screen({1.8f, 1}), 12);
  engine.RunFrames(14);
  EXPECT_EQ(budget->BlockTouchPoints.size(), 4u);
  EXPECT_FLOAT_EQ(budget->EraseBar->FillAmount(), 1.0f);
  EXPECT_EQ(TexelAlpha({-1.5f, 1}), 0.0f);
  EXPECT_EQ(TexelAlpha({1.5f, 1}), 1.0f);  // past the budget: untouched
}

}  // namespace
