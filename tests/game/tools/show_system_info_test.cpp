/*
 * Checks that the system info component fills the text on its own object with the graphics device
 * and the operating system, joined by a dash.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/platform/system_info.h"
#include "engine/ui/text.h"
#include "game/tools/show_system_info.h"

namespace {

TEST(ShowSystemInfoTest, WritesTheGraphicsDeviceThenTheOperatingSystem) {
  engine::Engine engine;
  engine::ui::Text* text = nullptr;
  engine.GetScene().Load([&](engine::Scene& s) {
    auto* object = s.CreateObject("SystemInfo");
    text = object->AddComponent<engine::ui::Text>();
    object->AddComponent<ShowSystemInfo>();
  });
  // The component writes the text while the engine runs, so a frame must pass first.
  engine.Step();
  EXPECT_EQ(text->text, engine::SystemInfo::GraphicsDeviceName() + "-" + engine::SystemInfo::OperatingSystem());
  EXPECT_TRUE(text->text.starts_with("Null Device-")) << "headless there is no GPU";
}

}  // namespace
