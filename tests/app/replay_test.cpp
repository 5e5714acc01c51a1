// Records and replays: a run recorded headless or in a window (driven by real pointer events)
// replays with the same summary line; a changed record says where it diverges; a damaged, cut or
// foreign file gets one line and exit 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/replay_file.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

std::string Binary() { return DIGDANCE_BINARY; }

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

class ReplayTest : public ::testing::Test {
 protected:
  // Replays `file` headless; stderr joins the output.
  ProcessResult Replay(const std::filesystem::path& file) {
    return RunProcess(Binary() + " --headless --replay '" + file.string() + "' 2>&1");
  }
  // Records a headless autoplay run from a fresh data folder.
  std::filesystem::path Record(int frames) {
    const auto record = dir.Path() / "run.ddr";
    const ProcessResult run = RunProcess(Binary() + " --headless --autoplay --seed 1 --frames " + std::to_string(frames) +
                                         " --data-dir '" + (dir.Path() / "d").string() + "' --record '" + record.string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    return record;
  }

  TempDir dir;
};

TEST_F(ReplayTest, AHeadlessRunReplaysToTheSameSummary) {
  int n = 0;
  for (const char* flags : {"--autoplay --seed 3", "--autoplay rough --start-level 3 --seed 4"}) {
    const auto record = dir.Path() / ("run" + std::to_string(n) + ".ddr");
    const auto data = dir.Path() / ("data" + std::to_string(n++));
    const ProcessResult run = RunProcess(Binary() + " --headless " + flags + " --frames 2400 --data-dir '" + data.string() +
                                         "' --record '" + record.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << flags;
    const ProcessResult replay = Replay(record);
    EXPECT_EQ(replay.exitCode, 0) << flags << ": " << replay.output;
    EXPECT_EQ(replay.output, run.output) << flags;
    // The replay played in a folder of its own: the player's save is as the run left it.
    EXPECT_TRUE(std::filesystem::exists(data / "GD" / "Quarnel.dat")) << flags;
  }
}

TEST_F(ReplayTest, AStartingSaveIsReplayedFromTheRecord) {
  // A save at level 2 from a first run; the recorded second run starts from it.
  const std::string data = (dir.Path() / "data").string();
  ASSERT_EQ(RunProcess(Binary() + " --headless --autoplay --levels 2 --frames 12000 --data-dir '" + data + "'").exitCode, 0);
  const auto record = dir.Path() / "second.ddr";
  const ProcessResult run =
      RunProcess(Binary() + " --headless --autoplay --frames 600 --data-dir '" + data + "' --record '" + record.string() + "'");
  ASSERT_GE(nlohmann::json::parse(run.output)["level"], 2);
  // The save moves on after the recording; the replay still starts where the recording did.
  ASSERT_EQ(RunProcess(Binary() + " --headless --autoplay --levels 2 --frames 12000 --data-dir '" + data + "'").exitCode, 0);
  EXPECT_EQ(Replay(record).output, run.output);
}

// scripts/rerecord records them again when a change to the game is meant to change runs.
TEST_F(ReplayTest, EveryCommittedRecordReplaysToItsSummary) {
  int records = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DIGDANCE_SOURCE_DIR) / "tests" / "replays")) {
    if (entry.path().extension() != ".ddr") continue;
    ++records;
    const ProcessResult replay = Replay(entry.path());
    EXPECT_EQ(replay.exitCode, 0) << entry.path().filename() << " (scripts/rerecord records it again): " << replay.output;
  }
  EXPECT_GT(records, 0);
}

TEST_F(ReplayTest, AChangedStepIsReportedAtTheFirstDivergingFrame) {
  const auto record = Record(600);
  app::Replay replay;
  std::string error;
  ASSERT_TRUE(app::DecodeReplay(ReadAll(record), replay, error)) << error;
  // Frame 300 takes a longer step: the clock, and with it the state, differ from that frame on.
  replay.frames[299].dt *= 2;
  const auto changed = dir.Path() / "changed.ddr";
  WriteAll(changed, app::EncodeReplay(replay));
  const ProcessResult result = Replay(changed);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_NE(result.output.find("diverges from its recording at frame 300 "), std::string::npos) << result.output;
}

TEST_F(ReplayTest, DamagedCutAndForeignFilesGetOneLineAndExitTwo) {
  const std::string good = ReadAll(Record(300));
  std::string flipped = good;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  std::string otherVersion = good;
  otherVersion[4] = 9;
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a replay file"},
      {"foreign", "\x89PNG\r\n\x1a\n0000", "not a replay file"},
      {"newer format", otherVersion, "format 9"},
      {"cut in half", good.substr(0, good.size() / 2), "damaged"},
      {"cut by a byte", good.substr(0, good.size() - 1), "damaged"},
      {"a flipped byte", flipped, "damaged"},
  };
  for (const auto& c : cases) {
    const auto file = dir.Path() / "case.ddr";
    WriteAll(file, c.bytes);
    const ProcessResult result = Replay(file);
    EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << c.name << ": " << result.output;
    EXPECT_NE(result.output.find(c.says), std::string::npos) << c.name << ": " << result.output;
  }
  const ProcessResult missing = Replay(dir.Path() / "absent.ddr");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("no such file"), std::string::npos) << missing.output;
  const ProcessResult folder = Replay(dir.Path());
  EXPECT_EQ(folder.exitCode, 2) << folder.output;
}

TEST_F(ReplayTest, AReplayRefusesFlagsItTakesFromTheFile) {
  for (const char* flags : {"--replay x --seed 2", "--replay x --autoplay", "--replay x --runs 1", "--replay x --start-level 3",
                            "--speed 2", "--replay x --headless --speed 2"}) {
    const ProcessResult result = RunProcess(Binary() + " " + flags + " 2>&1");
    EXPECT_EQ(result.exitCode, 2) << flags << ": " << result.output;
  }
}

TEST_F(ReplayTest, AWindowRunDrivenByThePointerReplaysHeadless) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is missing; scripts/setup installs them";
  const std::string data = (dir.Path() / "data").string();
  // A player taps Tap to Start, waits for the first pose to freeze and drags over the wall, with
  // real pointer events; the window runs at its real frame times until its frames are done.
  const std::string player =
      "w=$(xdotool search --sync --name .); sleep 1; xdotool mousemove --window $w 270 530 click 1; sleep 3.2; "
      "xdotool mousemove --window $w 270 340 mousedown 1; "
      "for y in 360 380 400 420 440 460 480 500; do xdotool mousemove --window $w 270 $y; sleep 0.03; done; "
      "for x in 250 230 210 290 310 330; do xdotool mousemove --window $w $x 400; sleep 0.03; done; xdotool mouseup 1";
  const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(DIGDANCE_SOURCE_DIR) +
                              "/tests/app/window_leaks.supp SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "
                              "xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '" + Binary() + " --frames 700 --data-dir " + data +
                              " 2>/dev/null & " + player + "; wait'";
  const ProcessResult run = RunProcess(command);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto recorded = nlohmann::json::parse(LastLine(run.output), nullptr, false);
  ASSERT_TRUE(recorded.is_object()) << run.output;
  const ProcessResult replay = Replay(std::filesystem::path(data) / "last-run.ddr");
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(nlohmann::json::parse(LastLine(replay.output), nullptr, false), recorded) << replay.output;
  // The pointer did reach the game: the run started.
  EXPECT_NE(recorded["state"], "Loadout");
}

}  // namespace
