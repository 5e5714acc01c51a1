/*
 * Builds the headless game once per mode, lets it run two frames, then looks the tools up by
 * component type, so the mode alone decides what must be found.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/ui/text.h"
#include "framework/services/app_info.h"
#include "game/tools/screenshot_capture.h"
#include "game/tools/show_system_info.h"
#include "game/tools/web_cam_controller.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Services::AppInfo;

class DeveloperToolsSceneTest : public ::testing::TestWithParam<bool> {};

TEST_P(DeveloperToolsSceneTest, TheToolsArePlacedInDeveloperModeOnly) {
  const bool dev = GetParam();
  HeadlessGame game(dev);
  game.Engine().RunFrames(2);
  const engine::Scene& s = game.Scene();
  EXPECT_EQ(s.FindFirstOfType<ScreenshotCapture>() != nullptr, dev);
  EXPECT_EQ(s.FindFirstOfType<WebCamController>() != nullptr, dev);
  EXPECT_NE(s.FindFirstOfType<AppInfo>(), nullptr) << "the store links are there in every mode";
  // A missing ShowSystemInfo passes only in player mode; one that is found must share its object
  // with a Text already filled in.
  if (auto* info = s.FindFirstOfType<ShowSystemInfo>()) {
    EXPECT_TRUE(info->GetComponent<engine::ui::Text>()->text.starts_with("Null Device-"));
  } else {
    EXPECT_FALSE(dev);
  }
  EXPECT_FALSE(game.Engine().QuitRequested());
}

// Bool() yields false and then true, which the lambda turns into the test name suffixes Player and
// Developer.
INSTANTIATE_TEST_SUITE_P(Modes, DeveloperToolsSceneTest, ::testing::Bool(), [](const auto& info) { return info.param ? "Developer" : "Player"; });

}  // namespace
