/*
 * Checks the command line at two levels: `HeadlessRun` tests start the real executable and look at
 * its output and exit code, while `Options` tests call `app::ParseOptions` directly and look at
 * the parsed values. The parser reports failure through a non-empty `error`, which the executable
 * turns into one line and exit code 2. A new flag therefore touches both the parsing tests and the
 * list of flags expected in the help text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/options.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

const std::string kBinary = DIGDANCE_BINARY;

TEST(HeadlessRun, RunsTheFramesAndSummarisesTheRun) {
  TempDir dir;
  const auto run = RunProcess(kBinary + " --headless --frames 600 --data-dir " + dir.Path().string() + " 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0);
  const auto summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["frames"], 600);
  // 600 frames at the default step of 1/60 s make 10 s; the tolerance absorbs the rounding of the
  // summed steps.
  EXPECT_NEAR(summary["seconds"].get<double>(), 10.0, 1e-3);
  // Without `--autoplay` nothing presses start, so the game is still in its opening state after
  // all the frames.
  EXPECT_EQ(summary["state"], "Loadout");
}

TEST(HeadlessRun, BadCommandLinesGetOneLineAndExitCode2) {
  // Covers an unknown flag, missing values, values out of range or not numeric, an unknown demo,
  // and a screenshot asked of a run that draws nothing. NaN has its own case because every ordered
  // comparison with it is false, so a plain `dt <= 0` check would let it through.
  for (const std::string args : {"--bogus", "--frames", "--frames -3", "--frames ten", "--dt 0", "--dt nan", "--seed -1", "--data-dir", "--demo", "--demo maze",
                                 "--headless --screenshot shot.png"}) {
    const auto run = RunProcess(kBinary + " " + args + " 2>&1");
    EXPECT_EQ(run.exitCode, 2) << args;
    // Exactly one newline across both streams: the error is not followed by a usage text or a
    // summary.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << args << ": " << run.output;
  }
}

TEST(Options, ParsesEveryFlag) {
  const auto parsed = app::ParseOptions({"--headless", "--frames", "10", "--dt", "0.05", "--data-dir", "/tmp/x", "--seed", "9",
                                         "--screenshot", "shot.png", "--dev", "--demo", "wall"});
  ASSERT_EQ(parsed.error, "");
  const app::Options& o = parsed.options;
  EXPECT_TRUE(o.headless && o.dev);
  EXPECT_EQ(o.frames, 10);
  EXPECT_FLOAT_EQ(o.dt, 0.05f);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.demo, "wall");
}

TEST(Options, KnowsEachDemoScene) {
  for (const char* name : {"wall", "props", "dance", "render"}) {
    const auto parsed = app::ParseOptions({"--demo", name});
    EXPECT_EQ(parsed.error, "") << name;
    EXPECT_EQ(parsed.options.demo, name);
  }
}

// The mode is optional, so the parser has to look at the next argument and take it only if it is a
// mode. `--autoplay --headless` must give the default Win and still leave `--headless` to be
// parsed as a flag.
TEST(Options, AutoplayTakesAnOptionalModeAndLevelsAWholeNumber) {
  struct Case {
    std::vector<std::string> args;
    app::Autoplay autoplay;
    // -1 is what the parser leaves when `--levels` is absent. A given -1 is an error, so the two
    // can't be confused.
    int levels;
  };
  for (const Case& c : {Case{{"--autoplay"}, app::Autoplay::Win, -1}, Case{{"--autoplay", "win"}, app::Autoplay::Win, -1},
                        Case{{"--autoplay", "lose", "--levels", "3"}, app::Autoplay::Lose, 3},
                        Case{{"--autoplay", "rough"}, app::Autoplay::Rough, -1},
                        Case{{"--autoplay", "--headless"}, app::Autoplay::Win, -1}, Case{{}, app::Autoplay::Off, -1}}) {
    const auto parsed = app::ParseOptions(c.args);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.autoplay, c.autoplay);
    EXPECT_EQ(parsed.options.levels, c.levels);
  }
  EXPECT_TRUE(app::ParseOptions({"--autoplay", "--headless"}).options.headless) << "the next flag is not taken as the mode";
  EXPECT_NE(app::ParseOptions({"--levels", "-1"}).error, "");
  EXPECT_EQ(app::ParseOptions({"--runs", "2", "--start-level", "7"}).options.runs, 2);
  EXPECT_EQ(app::ParseOptions({"--start-level", "7"}).options.startLevel, 7);
  // The first element spells out its type because the bare braces after it give the compiler
  // nothing to deduce one from. Level 0 lies just below the first level, and 1000000 is above the
  // accepted range.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--runs", "x"}, {"--start-level", "0"}, {"--start-level", "-3"}, {"--start-level", "1000000"}})
    EXPECT_NE(app::ParseOptions(bad).error, "") << bad[0] << " " << bad[1];
  // `fixedStep` records that `--dt` was given at all, which the value of `dt` alone could not
  // tell, as it has a default.
  EXPECT_TRUE(app::ParseOptions({"--dt", "0.05"}).options.fixedStep);
  EXPECT_FALSE(app::ParseOptions({}).options.fixedStep);
}

TEST(HeadlessRun, HelpListsTheFlags) {
  const auto run = RunProcess(kBinary + " --help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* flag : {"--headless", "--frames", "--dt", "--data-dir", "--seed", "--screenshot", "--dev", "--demo", "--autoplay", "--levels", "--runs",
                           "--start-level", "rough"})
    EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
  EXPECT_NE(run.output.find("4 the data folder is in use"), std::string::npos);
  // On Linux each write to /dev/full fails as if the disk were full, so the help text is produced
  // but can't be delivered.
  EXPECT_EQ(RunProcess(kBinary + " --help >/dev/full 2>/dev/null").exitCode, 3) << "help that could not be shown is no success";
}

}  // namespace
