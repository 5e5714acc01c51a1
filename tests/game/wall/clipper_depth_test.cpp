// A camera that looks down on the wall: the touch clipper, handed the depth of the current wall's
// face, cuts where the finger is on the face, at its centre and near its edges.
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "game/wall/clipper_depth.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/wall_builder.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(ClipperDepthTest, ATouchAnywhereOnTheFaceCutsThere) {
  engine::Engine engine;
  auto* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  engine::Camera* camera = nullptr;
  RuntimeCircleClipper* clipper = nullptr;
  engine.GetScene().Load([&](engine::Scene& s) {
    auto* cameraObject = s.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 4, -10});
    cameraObject->GetTransform().SetEulerAngles({12, 0, 0});
    camera = cameraObject->AddComponent<engine::Camera>();
    auto* wall = s.CreateObject("Wall");
    wall->GetTransform().SetPosition({-2, -1, 6});
    AddDestructibleWall(*wall, {.resolutionX = 4});
    auto* clipperObject = s.CreateObject("Clipper");  // at z = 0, far from the face
    clipperObject->AddComponent<ClipperDepth>();
    clipper = clipperObject->AddComponent<RuntimeCircleClipper>();
  });
  engine.RunFrames(60);  // upright
  // The face is 4 x 10 with its lower-left corner at (-2, -1).
  // The centre, and points near the edges where a plane across the view axis parts from the face.
  for (const Vec3 point : {Vec3(0, 4, 6), Vec3(-1.5f, 8.5f, 6), Vec3(1.5f, -0.5f, 6)}) {
    input->TouchDown(0, Vec2(camera->WorldToScreenPoint(point)));
    engine.Step();
    ASSERT_TRUE(clipper->faceDepth.has_value());
    EXPECT_NEAR(clipper->currentTouchPoint.x, point.x, 1e-3f) << point.y;
    EXPECT_NEAR(clipper->currentTouchPoint.y, point.y, 1e-3f) << point.y;
    input->TouchUp(0);
    engine.Step();
  }
}

}  // namespace
