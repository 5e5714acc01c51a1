// The built-in player through the real executable, headless: whole levels won one after another,
// every run lost in lose mode, the rough player's seeded runs, a start level, and a run that is a
// pure function of its flags and data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/managers/helpers/game_data_stream.h"
#include "game/scene/level_setup.h"
#include "support/file_bytes.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

const std::string kBinary = DIGDANCE_BINARY;

struct AutoplayRun {
  nlohmann::json summary;
  std::string log;
  int started = 0;
  int finishedWon = 0;
  int finishedLost = 0;
};

// Runs the game to its end and gathers its three outputs: the summary from stdout, the log from
// stderr and the event counts from the data folder. Stderr goes to its own file because stdout
// must hold nothing but JSON for the parse below. A bad exit code is only recorded, since gtest's
// fatal checks need a function that returns void; output that is not JSON then throws, which fails
// the test too.
AutoplayRun Play(const TempDir& dir, const std::string& flags) {
  const std::string log = (dir.Path() / "log").string();
  const auto run = RunProcess(kBinary + " --headless " + flags + " --data-dir " + dir.Path().string() + " 2>" + log);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  AutoplayRun result;
  result.summary = nlohmann::json::parse(run.output);
  result.log = FileBytes(log).value_or("");
  // One JSON object per line. If the file is absent the loop never runs and the counts stay 0, so
  // tests that expect runs fail on the counts.
  std::ifstream lines(dir.Path() / "analytics.jsonl");
  for (std::string line; std::getline(lines, line);) {
    const auto report = nlohmann::json::parse(line);
    if (report["event"] == "game_started") ++result.started;
    // The conditional yields the chosen member itself, not a copy, so the increment lands in
    // `finishedWon` or `finishedLost`.
    if (report["event"] == "game_finished") ++(report["completed"].get<bool>() ? result.finishedWon : result.finishedLost);
  }
  return result;
}

TEST(AutoplayRun, WinsLevelAfterLevelAndBanksEachOne) {
  TempDir dir;
  const AutoplayRun run = Play(dir, "--autoplay --levels 3 --frames 20000 --seed 1");
  const auto& s = run.summary;
  // With no level flag a fresh folder starts at level 1, so three banked wins leave level 1 + 3 =
  // 4, checked below in both the summary and the save.
  EXPECT_EQ(s["won"], 3) << s;
  EXPECT_EQ(s["lost"], 0) << s;
  // It quits on the third win screen, which banks that win as the menu button would.
  EXPECT_EQ(s["level"], 4);
  EXPECT_EQ(s["state"], "Win");
  EXPECT_GE(s["walls_passed"].get<int>(), scene::level::WallsAt(1) + scene::level::WallsAt(2) + scene::level::WallsAt(3));
  EXPECT_EQ(run.log.find("error:"), std::string::npos) << run.log;
  // A run was started for every level; each ended run was reported once.
  EXPECT_EQ(run.finishedWon, 3);
  EXPECT_EQ(run.finishedLost, 0);
  EXPECT_EQ(run.started, 3);
  const auto save = FileBytes(dir.Path() / "GD" / "Quarnel.dat");
  ASSERT_TRUE(save);
  // `data` is empty when the bytes can't be decoded, so it is checked before it is dereferenced.
  const auto decoded = QuarnelEngine::Scripts::Managers::Helpers::DecodeGameData(*save);
  ASSERT_TRUE(decoded.data) << decoded.error;
  EXPECT_EQ(decoded.data->Level, s["level"].get<int>());
  EXPECT_EQ(decoded.data->Coins, s["coins"].get<int>());
}

TEST(AutoplayRun, LoseModeLosesEveryRunAndStaysOnLevelOne) {
  TempDir dir;
  const AutoplayRun run = Play(dir, "--autoplay lose --frames 4000 --seed 1");
  const auto& s = run.summary;
  // One loss would not show that play goes on after a game over; a second one does.
  EXPECT_GE(s["lost"].get<int>(), 2) << s;
  EXPECT_EQ(s["won"], 0);
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(run.finishedLost, s["lost"].get<int>());
}

// Each run gets a folder of its own, because a run leaves a save behind and a second run there
// would start from it instead of from nothing.
TEST(AutoplayRun, ARunIsAFunctionOfItsFlagsAndDataFolder) {
  TempDir first, second, other;
  const std::string flags = "--autoplay --frames 3000 --seed 7";
  const auto a = Play(first, flags).summary, b = Play(second, flags).summary;
  EXPECT_EQ(a, b);
  // Two empty hashes would also compare equal, so the length is checked as well.
  EXPECT_EQ(a["hash"].get<std::string>().size(), 16u);
  // The other half of the claim: changing only the seed from 7 to 8 must change the outcome, or
  // the equality above would prove little.
  EXPECT_NE(Play(other, "--autoplay --frames 3000 --seed 8").summary["hash"], a["hash"]);
}

TEST(AutoplayRun, RoughPlaysThroughWallsAndIsAFunctionOfItsSeed) {
  TempDir first, second, other;
  const std::string flags = "--autoplay rough --runs 1 --frames 8000 --seed 5";
  const auto a = Play(first, flags).summary, b = Play(second, flags).summary;
  EXPECT_EQ(a, b);
  // Either outcome will do, 1 + 0 or 0 + 1. A sum of 0 would mean that the 8000 frames ran out
  // before the run ended.
  EXPECT_EQ(a["won"].get<int>() + a["lost"].get<int>(), 1) << "--runs 1 quits once the first run has ended: " << a;
  EXPECT_GE(a["walls_passed"].get<int>(), 1) << "its strokes dig holes a body passes through: " << a;
  EXPECT_NE(Play(other, "--autoplay rough --runs 1 --frames 8000 --seed 6").summary["hash"], a["hash"]);
}

TEST(AutoplayRun, StartLevelPlaysThatLevelAndKeepsItInTheSave) {
  TempDir dir;
  const AutoplayRun run = Play(dir, "--autoplay lose --start-level 4 --runs 2 --frames 20000 --seed 1");
  EXPECT_EQ(run.summary["level"], 4) << run.summary;
  EXPECT_EQ(run.summary["lost"], 2) << "the run after a game over is on the same level";
  // This count also guards the loop below, which would pass without checking anything if no start
  // had been reported.
  EXPECT_EQ(run.started, 2);
  std::ifstream lines(dir.Path() / "analytics.jsonl");
  for (std::string line; std::getline(lines, line);) {
    const auto report = nlohmann::json::parse(line);
    if (report["event"] == "game_started") {
      // The analytics event carries the level as a string, unlike the number in the summary.
      EXPECT_EQ(report["level"], "4") << line;
    }
  }
  const auto save = FileBytes(dir.Path() / "GD" / "Quarnel.dat");
  ASSERT_TRUE(save);
  const auto decoded = QuarnelEngine::Scripts::Managers::Helpers::DecodeGameData(*save);
  ASSERT_TRUE(decoded.data) << decoded.error;
  EXPECT_EQ(decoded.data->Level, 4);
}

}  // namespace
