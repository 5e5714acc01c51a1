// Level 1 played by the built-in player in the real executable's window under Xvfb, stepped by a
// fixed frame time: the character and the pose's silhouette on the approaching wall, a dug hole
// with the coins seen through it, and the win screen.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

struct Rgb {
  float r, g, b;
};

class Shot {
 public:
  bool Load(const std::string& file) {
    int channels = 0;
    pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
    return pixels_ != nullptr;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Pixels in the rectangle (rows from the top, as the image is seen) that pass the test.
  int Count(int left, int top, int right, int bottom, const std::function<bool(const Rgb&)>& test) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
        n += test({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f});
      }
    return n;
  }

 private:
  int width_ = 0, height_ = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels_{nullptr, &stbi_image_free};
};

bool Orange(const Rgb& c) { return c.r > 0.7f && c.g > 0.3f && c.g < 0.65f && c.b < 0.35f; }
bool Dark(const Rgb& c) { return c.r < 0.25f && c.g < 0.25f && c.b < 0.3f; }
bool Gold(const Rgb& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.3f; }
bool White(const Rgb& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
// The rings over the parts of a pose still blocking the wall; the pink wall is bluer.
bool Warning(const Rgb& c) { return c.r > 0.75f && c.g < 0.35f && c.b < 0.4f; }

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing; scripts/setup installs it";
  }

  // Plays with the built-in player from a fresh start and returns the run's summary.
  nlohmann::json Play(const std::string& flags, Shot& shot) {
    const std::string file = (dir.Path() / "frame.png").string();
    const std::string data = (dir.Path() / ("data" + std::to_string(++runs))).string();
    const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(DIGDANCE_SOURCE_DIR) +
                                "/tests/app/window_leaks.supp SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "
                                "xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                std::string(DIGDANCE_BINARY) + " --seed 1 --autoplay " + flags + " --data-dir " + data + " --screenshot " + file +
                                " 2>/dev/null";
    const ProcessResult run = RunProcess(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(shot.Load(file)) << "no screenshot: " << run.output;
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_EQ(shot.Height(), 960);
    return nlohmann::json::parse(run.output, nullptr, false);
  }

  TempDir dir;
  int runs = 0;
};

TEST_F(GameWindowTest, LevelOneFromTheSilhouetteToTheWinScreen) {
  // The first wall approaches with the dancing pose's shadow on it, the character before it.
  Shot approach;
  EXPECT_EQ(Play("--dt 0.0166667 --frames 100", approach)["state"], "GameInProgress");
  if (HasFailure()) return;
  EXPECT_GT(approach.Count(200, 550, 340, 800, Orange), 1500) << "the character's body";
  EXPECT_GT(approach.Count(180, 340, 360, 500, Dark), 300) << "the silhouette on the wall";
  EXPECT_LT(approach.Count(180, 340, 360, 500, Gold), 20) << "no hole yet, no coin seen";

  // Dug along the pose: the coins riding inside the wall show through the hole.
  Shot dug;
  EXPECT_EQ(Play("--dt 0.0166667 --frames 260", dug)["state"], "GameInProgress");
  if (HasFailure()) return;
  EXPECT_GT(dug.Count(150, 400, 390, 650, Gold), 400) << "coins in the hole";

  // The whole level, to the win screen's title.
  Shot won;
  const auto summary = Play("--dt 0.05 --levels 1 --frames 3000", won);
  EXPECT_EQ(summary["state"], "Win");
  EXPECT_EQ(summary["won"], 1);
  EXPECT_EQ(summary["lost"], 0);
  EXPECT_GT(won.Count(60, 130, 480, 270, White), 2000) << "LEVEL 1 COMPLETED!";
}

// Headless, nothing is drawn, so what only the picture needs (the dissolve mask, rolling water,
// the marks' places) is left out: the game must not notice, frame by frame.
TEST_F(GameWindowTest, TheWindowsRecordOfALevelReplaysHeadless) {
  Shot shot;
  const auto window = Play("--dt 0.05 --levels 1 --frames 3000", shot);
  ASSERT_EQ(window["won"], 1);
  const std::string record = (dir.Path() / ("data" + std::to_string(runs)) / "last-run.ddr").string();
  const ProcessResult replay = RunProcess(std::string(DIGDANCE_BINARY) + " --headless --replay " + record + " 2>&1");
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(nlohmann::json::parse(replay.output, nullptr, false), window);
}

TEST_F(GameWindowTest, AnUndugWallRingsThePoseStillBlockingItFaintlyFarOffAndFullyAsItComesNear) {
  // The player that digs nothing: the first wall, frozen in its pose, at 5 s and at 7 s.
  Shot far, near;
  EXPECT_EQ(Play("lose --dt 0.0166667 --frames 300", far)["state"], "GameInProgress");
  EXPECT_EQ(Play("lose --dt 0.0166667 --frames 420", near)["state"], "GameInProgress");
  if (HasFailure()) return;
  const int faint = far.Count(100, 300, 440, 700, Warning), full = near.Count(100, 300, 440, 700, Warning);
  EXPECT_GT(faint, 0) << "far off, the pose is ringed";
  EXPECT_LT(faint * 4, full) << "far off, the rings are faint";
  EXPECT_GT(full, 300) << "near, every part of the pose is ringed";
}

}  // namespace
