/*
 * Covers the path from virtual cameras to the drawn view, along with material copies and planar
 * shadows. Camera::Main picks the camera in use, a CameraBrain on its object moves it to the live
 * virtual camera, and the camera converts between screen and world points. Priorities and enabled
 * flags take effect when the engine steps, so the tests change them, run frames and then read the
 * main camera's position.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/planar_shadow.h"
#include "engine/render/virtual_camera.h"

namespace {

using engine::Camera;
using engine::Vec3;

// Compares each axis separately, so a failure names the axis but reports a line in here, not the
// caller's.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Without a tag the object keeps its default one, which is how the tests get a camera that is
  // not tagged as main.
  Camera* MakeCamera(const char* name, const char* tag = nullptr) {
    auto* object = engine.GetScene().CreateObject(name);
    if (tag) object->SetTag(tag);
    return object->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* plain = MakeCamera("Plain");
  EXPECT_EQ(Camera::Main(), plain);
  Camera* main = MakeCamera("Main", "MainCamera");
  EXPECT_EQ(Camera::Main(), main);
  // A disabled camera is passed over even when it carries the tag.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), plain);
}

TEST_F(CameraTest, ScreenAndWorldConversionsAreInverse) {
  Camera* camera = MakeCamera("Main", "MainCamera");
  camera->GetTransform().SetPosition(Vec3(0, 3, -8));
  camera->GetTransform().SetEulerAngles(Vec3(20, 10, 0));
  // The screen centre at depth d lies d along the forward axis.
  const Vec3 centre = camera->ScreenToWorldPoint(Vec3(270, 480, 5));
  // (270, 480) is the middle of a 540 by 960 screen, the size these pixel numbers rely on.
  ExpectNear(centre, Vec3(0, 3, -8) + camera->GetTransform().Forward() * 5.0f);
  for (const Vec3 p : {Vec3(1, 0.5f, 4), Vec3(-2, 1, 10), Vec3(0.3f, 6, 2)}) {
    // The z of a screen point is its depth, so s alone is enough to find the way back.
    const Vec3 s = camera->WorldToScreenPoint(p);
    ExpectNear(camera->ScreenToWorldPoint(s), p);
  }
  // The top edge of the screen is half the field of view up.
  camera->GetTransform().SetEulerAngles(Vec3(0));
  const Vec3 top = camera->ScreenToWorldPoint(Vec3(270, 960, 1));
  // At depth 1 the offset is the tangent of half the 60 degree field of view, about 0.577; the
  // camera's own height of 3 is taken off first.
  EXPECT_NEAR(top.y - 3, std::tan(glm::radians(30.0f)), 1e-4f);
  const Vec3 right = camera->ScreenToWorldPoint(Vec3(540, 480, 1));
  // The horizontal extent is narrower by the aspect ratio: 0.577 * 0.5625 is about 0.325.
  EXPECT_NEAR(right.x, std::tan(glm::radians(30.0f)) * 540.0f / 960.0f, 1e-4f);
}

TEST_F(CameraTest, ConversionsFollowTheScreenSize) {
  Camera* camera = MakeCamera("Main", "MainCamera");
  engine::Screen::SetSize(1080, 1920);
  const Vec3 s = camera->WorldToScreenPoint(Vec3(1, 1, 10));
  // This also puts back the size that the pixel numbers in the test above expect.
  engine::Screen::SetSize(540, 960);
  const Vec3 half = camera->WorldToScreenPoint(Vec3(1, 1, 10));
  // Pixels double with the screen, but depth is a world distance and stays 10.
  ExpectNear(s, Vec3(half.x * 2, half.y * 2, 10));
}

TEST_F(CameraTest, LiveVirtualCameraDrivesTheMainCameraWithABlend) {
  Camera* camera = MakeCamera("Main", "MainCamera");
  auto* brain = camera->GetSceneObject().AddComponent<engine::CameraBrain>();
  brain->blendTime = 0.5f;
  auto make = [&](const char* name, int priority, Vec3 at) {
    auto* v = engine.GetScene().CreateObject(name)->AddComponent<engine::VirtualCamera>();
    v->Priority = priority;
    v->GetTransform().SetPosition(at);
    return v;
  };
  auto* follow = make("Follow", 10, Vec3(0, 2, -6));
  auto* win = make("Win", 9, Vec3(4, 5, 0));
  engine.Step();
  ExpectNear(camera->GetTransform().GetPosition(), Vec3(0, 2, -6));  // the first live camera is taken at once
  EXPECT_EQ(engine::VirtualCamera::Live(), follow);
  // 11 now beats Follow's 10. One step starts the blend without finishing it, so x lies strictly
  // between 0 and 4.
  win->Priority = 11;
  engine.Step();
  EXPECT_TRUE(brain->IsBlending());
  const Vec3 midway = camera->GetTransform().GetPosition();
  EXPECT_GT(midway.x, 0);
  EXPECT_LT(midway.x, 4);
  // At 60 frames a second, 40 frames outlast the half second blend.
  engine.RunFrames(40);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(camera->GetTransform().GetPosition(), Vec3(4, 5, 0));
  // Disabling the live camera hands over to the next one, again through a blend.
  win->SetEnabled(false);
  engine.RunFrames(40);
  ExpectNear(camera->GetTransform().GetPosition(), Vec3(0, 2, -6));
}

TEST_F(CameraTest, VirtualCamerasGiveTheMainCameraABrainWhenTheSceneHasNone) {
  auto* follow = engine.GetScene().CreateObject("Follow")->AddComponent<engine::VirtualCamera>();
  follow->GetTransform().SetPosition(Vec3(0, 2, -6));
  auto* win = engine.GetScene().CreateObject("Win")->AddComponent<engine::VirtualCamera>();
  // Follow keeps its default priority, which has to outrank this 9 and lose to the 11 set later.
  win->Priority = 9;
  win->GetTransform().SetPosition(Vec3(4, 5, 0));
  // Created after the virtual cameras, as a scene may do.
  Camera* camera = MakeCamera("Main", "MainCamera");
  engine.Step();
  // The first frame is already drawn from the live camera.
  ExpectNear(camera->GetTransform().GetPosition(), Vec3(0, 2, -6));
  auto* brain = camera->GetComponent<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  win->Priority = 11;
  engine.Step();
  EXPECT_TRUE(brain->IsBlending());
  // The blend time is left at its default here, so that must end within these 60 frames.
  engine.RunFrames(60);
  ExpectNear(camera->GetTransform().GetPosition(), Vec3(4, 5, 0));
  // Many steps have run by now, and still only one brain was added.
  EXPECT_EQ(camera->GetSceneObject().GetComponents<engine::CameraBrain>().size(), 1u);
}

TEST_F(CameraTest, RendererMaterialCopiesAreItsOwn) {
  auto shared = std::make_shared<engine::Material>();
  auto* a = engine.GetScene().CreateObject("A")->AddComponent<engine::MeshRenderer>();
  a->SetSharedMaterial(shared);
  // Cloned before a asks for a material of its own, so the clone still refers to the shared one.
  auto* clone = engine.GetScene().Instantiate(a->GetSceneObject())->GetComponent<engine::MeshRenderer>();
  a->GetMaterial()->SetColor(engine::Color(1, 0, 0, 1));
  EXPECT_EQ(shared->GetColor(), engine::Color(1));
  // The copy is made once; a new one per call would lose the colour just set.
  EXPECT_EQ(a->GetMaterial(), a->GetMaterial());
  EXPECT_EQ(clone->GetSharedMaterial(), shared);
  clone->GetMaterial()->SetColor(engine::Color(0, 1, 0, 1));
  EXPECT_EQ(a->GetMaterial()->GetColor(), engine::Color(1, 0, 0, 1));
}

TEST(PlanarShadowTest, PointsLandOnThePlaneAlongTheLight) {
  const Vec3 light = glm::normalize(Vec3(0.3f, -0.5f, 1));
  // The plane is z = 5 and the light travels towards it. From (0, 1, 0) it covers 5 in z, so x
  // grows by 1.5 and y falls by 2.5, landing at (1.5, -1.5, 5).
  const engine::Mat4 m = engine::PlanarShadowMatrix(Vec3(0, 0, 5), Vec3(0, 0, -1), light);
  for (const Vec3 p : {Vec3(0, 1, 0), Vec3(2, -1, 3), Vec3(0, 0, 5)}) {
    // w is dropped without a division, so the matrix has to leave it at 1.
    const Vec3 q = Vec3(m * glm::vec4(p, 1));
    EXPECT_NEAR(q.z, 5, 1e-4f);
    const Vec3 along = q - p;
    // The cross product vanishes for parallel vectors, and also for the third point, which is
    // already on the plane and does not move.
    EXPECT_NEAR(glm::length(glm::cross(along, light)), 0, 1e-4f);
  }
}

}  // namespace
