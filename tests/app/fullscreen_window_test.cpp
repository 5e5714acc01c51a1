// F11 in the real executable's window under Xvfb, which runs no window manager: full screen covers
// the display and draws to all of it, a tap lands where the player sees the button, and F11 again
// brings the window back at its size. Keys and the tap are real X events (XTest, through xdotool).
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

struct Size {
  int width = 0, height = 0;
};

Size PngSize(const std::string& file) {
  Size size;
  int channels = 0;
  return stbi_info(file.c_str(), &size.width, &size.height, &channels) ? size : Size{};
}

TEST(FullscreenWindowTest, F11CoversTheDisplayTakesTapsThereAndComesBack) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run, xdotool or xwininfo is missing; scripts/setup installs them";
  TempDir dir;
  const std::string shot = (dir.Path() / "back.png").string();
  // The display is twice the window: full screen is 1080 x 1920, and "Tap to Start" is then
  // centred near (540, 1060). Each step waits for the window to answer (a loaded machine is slow);
  // then the run ends as on a user's Ctrl-C, which writes the screenshot and the summary.
  const std::string script = std::string(DIGDANCE_BINARY) + " --frames 36000 --data-dir " + dir.Path().string() + " --screenshot " + shot +
                             " & pid=$!\n"
                             "size() { xwininfo -id $wid | sed -n 's/^ *Width: //p; s/^ *Height: //p' | tr '\\n' x; }\n"
                             "until_size() { for i in $(seq 200); do [ \"$(size)\" = \"$1\" ] && return; sleep 0.1; done; }\n"
                             "for i in $(seq 300); do wid=$(xdotool search --name 'Dig Dance' 2>/dev/null | head -1); [ -n \"$wid\" ] && break; sleep 0.1; done\n"
                             "sleep 1\n"
                             "xdotool key --window $wid F11; until_size 1080x1920x; echo \"full $(size)\"\n"
                             "sleep 0.5; xdotool mousemove --window $wid 540 1060 click 1; sleep 1\n"
                             "xdotool key --window $wid F11; until_size 540x960x; echo \"back $(size)\"\n"
                             "sleep 0.5; kill -TERM $pid; wait $pid\n";
  const std::string scriptFile = (dir.Path() / "play.sh").string();
  ASSERT_EQ(std::system(("cat > " + scriptFile + " <<'SCRIPT'\n" + script + "SCRIPT").c_str()), 0);
  const ProcessResult run = RunProcess("LSAN_OPTIONS=suppressions=" + std::string(DIGDANCE_SOURCE_DIR) +
                                       "/tests/app/window_leaks.supp SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1080x1920x24' bash " +
                                       scriptFile + " 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("full 1080x1920x\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("back 540x960x\n"), std::string::npos) << run.output;
  const auto summary = nlohmann::json::parse(run.output.substr(run.output.rfind('{')));
  // A slow machine may reach the first wall's end within the frames: any state past the menu will do.
  EXPECT_NE(summary["state"], "Loadout") << "the tap on Tap to Start in full screen missed it";
  const Size back = PngSize(shot);
  EXPECT_EQ(back.width, 540);
  EXPECT_EQ(back.height, 960);
}

}  // namespace
