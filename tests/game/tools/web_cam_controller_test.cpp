/*
 * Tests which camera the webcam controller picks, what it reports and how it mirrors the picture,
 * without any real device. A subclass hands the controller a fixed device list, and the fixture
 * puts it on an object with a raw image and a separate log text. One engine step then lets it
 * choose, and the tests read the text, the texture and the shared material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera_texture.h"
#include "engine/render/material.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/tools/web_cam_controller.h"

namespace {

// Replaces the query for real devices, so the result does not depend on the machine.
class ListedCameras : public WebCamController {
 public:
  std::vector<engine::CameraDevice> devices;

 protected:
  std::vector<engine::CameraDevice> ListCameras() const override { return devices; }
};

// The path leads nowhere on purpose: a camera can be chosen by its listing but never starts to
// play.
engine::CameraDevice Camera(const char* name, bool front) { return {name, front, std::string("/nonexistent/") + name}; }

class WebCamControllerTest : public ::testing::Test {
 protected:
  void Start(std::vector<engine::CameraDevice> devices) {
    engine::Log::SetEcho(false);
    engine.GetScene().Load([&](engine::Scene& s) {
      auto* object = s.CreateObject("WebCam");
      image = object->AddComponent<engine::ui::RawImage>();
      controller = object->AddComponent<ListedCameras>();
      // List and log text are set inside the load callback, before the first step makes the
      // controller look at them.
      controller->devices = std::move(devices);
      controller->logText = s.CreateObject("Log")->AddComponent<engine::ui::Text>();
      // A marker that no outcome writes, so a test can tell an untouched text from a new message.
      controller->logText->text = "Waiting";
    });
    engine.Step();
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  engine::Engine engine;
  engine::ScriptedInput* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  engine::ui::RawImage* image = nullptr;
  ListedCameras* controller = nullptr;
};

TEST_F(WebCamControllerTest, NoCameraAtAllSaysSo) {
  Start({});
  EXPECT_EQ(controller->logText->text, "No camera detected");
  EXPECT_FALSE(controller->camAvailable);
  EXPECT_FALSE(controller->webcamTexture);
  EXPECT_EQ(controller->material, image->material);
  EXPECT_EQ(controller->material->GetVector("uv_m"), engine::Vec4(0, 0, 1, 1));
}

TEST_F(WebCamControllerTest, RearCamerasOnlyLeaveTheMessageAndShowNothing) {
  Start({Camera("rear", false)});
  EXPECT_EQ(controller->logText->text, "Waiting");
  EXPECT_FALSE(controller->webcamTexture);
  EXPECT_EQ(image->MainTexture(), nullptr);
}

TEST_F(WebCamControllerTest, TheLastFrontCameraFeedsTheImage) {
  // Two front cameras with a rear one between them: the later front one must win, not the first
  // match.
  Start({Camera("front-a", true), Camera("rear", false), Camera("front-b", true)});
  EXPECT_EQ(controller->logText->text, "Detect front camera");
  ASSERT_TRUE(controller->webcamTexture);
  EXPECT_EQ(controller->webcamTexture->Device().name, "front-b");
  EXPECT_EQ(image->MainTexture(), controller->webcamTexture);
  EXPECT_FALSE(controller->webcamTexture->IsPlaying()) << "the device file does not exist";
  EXPECT_FALSE(engine::Log::Errors().empty());
}

TEST_F(WebCamControllerTest, FlipsMirrorAndTwoRestore) {
  // No camera is needed, since the material exists without one. The vector holds an offset and
  // then a scale for u and v: (1, 0, -1, 1) maps u to 1 - u, so 0.25 reads from 0.75.
  Start({});
  controller->FlipHorizontal();
  EXPECT_EQ(controller->material->GetVector("uv_m"), engine::Vec4(1, 0, -1, 1));
  // The image shows the flip because it shares the controller's material.
  EXPECT_EQ(image->UvTransform(), engine::Vec4(1, 0, -1, 1));
  controller->FlipVertical();
  EXPECT_EQ(controller->material->GetVector("uv_m"), engine::Vec4(1, 1, -1, -1));
  controller->FlipHorizontal();
  controller->FlipVertical();
  EXPECT_EQ(controller->material->GetVector("uv_m"), engine::Vec4(0, 0, 1, 1));
}

TEST_F(WebCamControllerTest, EscapeQuits) {
  Start({});
  engine.RunFrames(2);
  // Rules out a quit that comes without the key.
  EXPECT_FALSE(engine.QuitRequested());
  input->PressKey("escape");
  engine.RunFrames(2);
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
