/*
 * Feeds scripted key presses to the screenshot tool and reads the capture requests it queues, so
 * no picture is drawn or written. Whether a screen can be captured is switched by the test, which
 * covers both the accepted and the refused shot. The file name format is checked separately with
 * fixed times.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/files.h"
#include "engine/platform/screen_capture.h"
#include "game/tools/screenshot_capture.h"
#include "support/temp_dir.h"

namespace {

class ScreenshotCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::SetPersistentDataPath(dir.Path());
    // Emptied so that the warning looked for at the end of the log comes from the test itself.
    engine::Log::Clear();
    engine.GetScene().Load([](engine::Scene& s) { s.CreateObject("Tools")->AddComponent<ScreenshotCapture>(); });
  }
  // The availability is static and outlives the fixture, so it is put back for the tests that
  // expect no screen.
  void TearDown() override { engine::ScreenCapture::SetAvailable(false); }

  TempDir dir;
  engine::Engine engine;
  // The engine owns the input system and this is only a pointer to it. It must stay declared after
  // the engine, which its initialiser uses.
  engine::ScriptedInput* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
};

TEST_F(ScreenshotCaptureTest, SAndWInOneFrameTakeOneShotAtScreenResolution) {
  engine::ScreenCapture::SetAvailable(true);
  input->PressKey("s");
  input->PressKey("w");
  engine.RunFrames(3);
  const auto requests = engine::ScreenCapture::TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  // With both keys down S decides the size: W alone gives 2, as the second half shows.
  EXPECT_EQ(requests[0].superSize, 1);
  EXPECT_EQ(requests[0].path.parent_path(), dir.Path() / "Screenshots");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "Screenshots"));
  EXPECT_TRUE(requests[0].path.filename().string().starts_with("Screenshot_"));

  input->PressKey("w");
  engine.RunFrames(3);
  // Taking the requests also empties the queue, so a single entry here is the second shot alone.
  const auto doubled = engine::ScreenCapture::TakeRequests();
  ASSERT_EQ(doubled.size(), 1u);
  EXPECT_EQ(doubled[0].superSize, 2);
}

TEST_F(ScreenshotCaptureTest, WithoutAScreenTheShotIsRefusedWithAWarning) {
  input->PressKey("s");
  engine.RunFrames(2);
  EXPECT_TRUE(engine::ScreenCapture::TakeRequests().empty());
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_EQ(engine::Log::Entries().back().level, engine::LogLevel::Warning);
}

TEST(ScreenshotNameTest, DayMonthYearThenTimeWithLeadingZeros) {
  EXPECT_EQ(ScreenshotCapture::FileName({2026, 3, 7, 9, 5, 4, 0}), "Screenshot_07-03-2026-09-05-04.png");
  // The last value, 3600 here and 0 above, leaves no trace in the name.
  EXPECT_EQ(ScreenshotCapture::FileName({2026, 12, 23, 23, 59, 59, 3600}), "Screenshot_23-12-2026-23-59-59.png");
}

}  // namespace
