/*
 * Checks what the platform queries answer without a screen: a placeholder graphics device, and a
 * screenshot that is refused and leaves no request behind.
 */
#include <gtest/gtest.h>

#include "engine/platform/screen_capture.h"
#include "engine/platform/system_info.h"

namespace {

TEST(SystemInfoTest, HeadlessDescribesTheMachineWithoutAScreen) {
  EXPECT_EQ(engine::SystemInfo::GraphicsDeviceName(), "Null Device");
  EXPECT_NE(engine::SystemInfo::OperatingSystem().find("Linux"), std::string::npos);
  // Passes on a machine with no camera, as the loop is then empty.
  for (const auto& camera : engine::CameraDevices::List()) EXPECT_FALSE(camera.name.empty());
  EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("shot.png"));
  EXPECT_TRUE(engine::ScreenCapture::TakeRequests().empty());
}

}  // namespace
