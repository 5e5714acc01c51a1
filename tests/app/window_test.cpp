#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/demo/demo_scene.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::Vec3;

struct Png {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};
  // x right, y up from the bottom row, like screen points.
  Color At(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
  }
};

bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance && std::abs(a.z - b.z) < tolerance;
}

// Where the demo's main camera sees a world point, by the same math the renderer uses.
glm::ivec2 ScreenOf(const Vec3& world) {
  engine::Engine engine;
  auto* camera = engine.GetScene().CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->GetTransform().SetPosition(demo::render::kCameraPosition);
  const Vec3 s = camera->WorldToScreenPoint(world);
  return {static_cast<int>(s.x), static_cast<int>(s.y)};
}

class WindowTest : public ::testing::Test {
 protected:
  TempDir dir;
  Png shot;

  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing; scripts/setup installs it";
    const std::string file = (dir.Path() / "frame.png").string();
    // The desktop bus library that SDL's X11 driver opens keeps its allocations until exit.
    const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(DIGDANCE_SOURCE_DIR) +
                                "/tests/app/window_leaks.supp SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "
        "xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                std::string(DIGDANCE_BINARY) + " --demo render --frames 75 --data-dir " + dir.Path().string() + " --screenshot " + file + " 2>&1";
    const ProcessResult run = RunProcess(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int channels = 0;
    shot.pixels.reset(stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 4));
    ASSERT_TRUE(shot.pixels) << "no screenshot: " << run.output;
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
  }
};

TEST_F(WindowTest, DemoFrameShowsLitMeshTextBarAndDugPanel) {
  const Color sky = engine::Camera().backgroundColor;
  EXPECT_TRUE(Near(shot.At(10, 10), sky));

  // The cube faces the light: brighter than its colour under the ambient light alone, and orange.
  const glm::ivec2 cube = ScreenOf(demo::render::kCubePosition);
  const Color lit = shot.At(cube.x, cube.y);
  EXPECT_GT(lit.x, demo::render::kCubeColor.x * 0.5f);
  EXPECT_GT(lit.x, lit.y);
  EXPECT_GT(lit.y, lit.z);

  // The title: white glyph pixels inside its rectangle (500 x 100 centred 80 below the top).
  int white = 0;
  for (int y = 830; y < 930; ++y)
    for (int x = 20; x < 520; ++x) white += Near(shot.At(x, y), Color(1), 0.1f);
  EXPECT_GT(white, 1000);

  // The bar: 75 of 300 frames fill a quarter of its 400 pixels (x 70 to 470, y 775 to 805).
  for (int x : {75, 120, 165}) EXPECT_TRUE(Near(shot.At(x, 790), demo::render::kBarFillColor, 0.1f)) << x;
  for (int x : {175, 300, 465}) EXPECT_TRUE(Near(shot.At(x, 790), demo::render::kBarBackColor, 0.1f)) << x;

  // The panel is drawn, and the square dug into its dissolve texture shows the sky.
  const glm::ivec2 hole = ScreenOf(demo::render::kPanelCentre);
  EXPECT_TRUE(Near(shot.At(hole.x, hole.y), sky));
  const glm::ivec2 solid = ScreenOf(demo::render::kPanelCentre + Vec3(-0.8f, 0, 0));
  const Color panel = shot.At(solid.x, solid.y);
  EXPECT_GT(panel.y, panel.x + 0.3f);
  EXPECT_FALSE(Near(panel, sky));

  // The shadow-only cube is not drawn itself but darkens the panel where the light flattens it.
  const Vec3 caster = demo::render::kPanelCentre + demo::render::kShadowCasterOffset;
  const Vec3 light = demo::render::kLightDirection;
  const glm::ivec2 shadow = ScreenOf(caster + light * (-caster.z / light.z));
  const Color shaded = shot.At(shadow.x, shadow.y);
  EXPECT_LT(shaded.y, panel.y * 0.7f);
  const glm::ivec2 unseen = ScreenOf(caster);
  EXPECT_FALSE(Near(shot.At(unseen.x, unseen.y), Color(1)));
}

// SDL would fall back to drawing nowhere; the player is told what to do instead.
TEST(WindowRun, WithoutADisplayItSaysSoInsteadOfDrawingNowhere) {
  struct Case {
    const char* display;
    const char* said;
  } cases[] = {{"-u DISPLAY", "DISPLAY and WAYLAND_DISPLAY are unset"}, {"DISPLAY=:4711", "the display named by DISPLAY=:4711 does not answer"}};
  for (const Case& c : cases) {
    TempDir dir;
    const ProcessResult run = RunProcess("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(c.display) + " LSAN_OPTIONS=suppressions=" +
                                         std::string(DIGDANCE_SOURCE_DIR) + "/tests/app/window_leaks.supp SDL_AUDIODRIVER=dummy " +
                                         std::string(DIGDANCE_BINARY) + " --frames 1 --data-dir " + dir.Path().string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  }
}

}  // namespace
