/*
 * Runs the built game as a child process on a fresh temporary data directory and judges it from
 * outside: by its exit status, the JSON summary it prints, its log and the bytes left in
 * GD/Quarnel.dat. A save reaches the game either from the Mono helper or from WriteProgress, which
 * encodes one with the game's own code. The runs show that a good save comes through load and quit
 * unchanged, and that one that cannot be read or written ends in status 3 with the old bytes still
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "framework/managers/helpers/game_data_stream.h"
#include "support/file_bytes.h"
#include "support/mono_helper.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

const std::string kBinary = DIGDANCE_BINARY;

TEST(SaveFileRun, LoadsAMonoWrittenSaveAndWritesItBackAtQuit) {
  if (MonoHelper::Executable().empty()) GTEST_SKIP() << "Mono's compiler (mcs) is not installed";
  TempDir dir;
  const auto file = dir.Path() / "GD" / "Quarnel.dat";
  std::filesystem::create_directories(file.parent_path());
  // Level 6, 250 coins, income 1.5, two names after four added and removed (capacity 4, version 10).
  ASSERT_EQ(MonoHelper::Run("write " + file.string() + " 6 250 40 5 8 3fc00000 4 ROBOT NINJA").exitCode, 0);
  const auto before = MonoHelper::Read(file);
  // Taken before the run: the save's contents should come back the same, so only the file's time
  // can show that it was written at all.
  const auto writtenAt = std::filesystem::last_write_time(file);

  // The log is dropped so that the output holds just the JSON that parse() takes. The exit code is
  // asserted first, because parse() throws on text that is not JSON.
  const auto run = RunProcess(kBinary + " --headless --frames 60 --data-dir " + dir.Path().string() + " 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0);
  const auto summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["level"], 6);
  EXPECT_EQ(summary["coins"], 250);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
  EXPECT_NE(std::filesystem::last_write_time(file), writtenAt) << "written back at quit";
  EXPECT_EQ(MonoHelper::Read(file), before);
  // Four names added and four removed make eight changes to the list, and the two that stay make
  // ten.
  EXPECT_EQ(before.at("ListVersion"), std::vector<std::string>{"10"});
}

TEST(SaveFileRun, AFirstRunWritesTheDefaults) {
  TempDir dir;
  const auto run = RunProcess(kBinary + " --headless --frames 1 --data-dir " + dir.Path().string() + " 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0);
  const auto summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["level"], 1);
  EXPECT_EQ(summary["coins"], 0);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "GD" / "Quarnel.dat"));
}

// A save of level 6 with 250 coins written by a first run.
std::string WriteProgress(const std::filesystem::path& dir) {
  const auto first = RunProcess(kBinary + " --headless --frames 1 --data-dir " + dir.string() + " 2>/dev/null");
  EXPECT_EQ(first.exitCode, 0);
  QuarnelEngine::Scripts::Managers::GameData progress;
  progress.Level = 6;
  progress.Coins = 250;
  const std::string bytes = QuarnelEngine::Scripts::Managers::Helpers::EncodeGameData(progress);
  // The first run made the GD directory, which an ofstream does not create. The temporary stream
  // closes at the end of this statement, so the file is complete before another run opens it.
  std::ofstream(dir / "GD" / "Quarnel.dat", std::ios::binary | std::ios::trunc) << bytes;
  return bytes;
}

TEST(SaveFileRun, AnUnreadableSaveIsKeptAsItIsAndTheRunSaysSo) {
  TempDir dir;
  const auto file = dir.Path() / "GD" / "Quarnel.dat";
  const std::string bytes = WriteProgress(dir.Path());
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // Permissions do not bind root: run the game as nobody, who owns everything but the save.
  std::string asPlayer;
  if (::geteuid() == 0) {
    for (const auto& path : {dir.Path(), dir.Path() / "GD", dir.Path() / "preferences.json"})
      ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    asPlayer = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // A trial run: if setpriv is missing or that user cannot start the binary, the test is
    // skipped, not failed.
    if (RunProcess(asPlayer + kBinary + " --help >/dev/null 2>&1").exitCode != 0) GTEST_SKIP() << "cannot run the game as another user";
  }
  const auto run = RunProcess(asPlayer + kBinary + " --headless --frames 30 --data-dir " + dir.Path().string() + " 2>" +
                              (dir.Path() / "log").string());
  EXPECT_EQ(run.exitCode, 3) << "the run's progress was not saved";
  const auto summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["level"], 1) << "played on with the defaults";
  // Read permission comes back only after the run, so that the test itself can compare the bytes.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_EQ(FileBytes(file), bytes) << "the player's progress is untouched";
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
  const std::string log = FileBytes(dir.Path() / "log").value_or("");
  EXPECT_NE(log.find(file.string() + " could not be read (Permission denied)"), std::string::npos) << log;
}

TEST(SaveFileRun, AFailedWriteOfTheSaveThePreferencesOrTheSummaryEndsWithStatus3) {
  // In the first round the size limit makes writes to regular files fail. XFSZ is ignored, which
  // the game inherits through exec, so a write returns an error instead of the signal ending the
  // process.
  for (const bool full : {false, true}) {
    TempDir dir;
    const std::string bytes = WriteProgress(dir.Path());
    // No file may grow (as on a full disk, and even for root); or the summary goes to a full device.
    const std::string limit = full ? "" : "trap '' XFSZ; ulimit -f 0; ";
    // The command puts 2>&1 before the >, so the log stays on the pipe and only the summary goes
    // to this device.
    const std::string out = full ? "/dev/full" : "/dev/null";
    // The log comes through the pipe: a log file could not grow either.
    const auto run = RunProcess("bash -c \"" + limit + "exec " + kBinary + " --headless --frames 30 --data-dir " + dir.Path().string() + " 2>&1 >" + out + "\"");
    EXPECT_EQ(run.exitCode, 3) << full;
    const std::string& log = run.output;
    if (full) {
      EXPECT_NE(log.find("could not write the summary line (No space left on device)"), std::string::npos) << log;
    } else {
      for (const char* file : {"GD/Quarnel.dat: write failed (File too large)", "preferences.json: write failed (File too large)"})
        EXPECT_NE(log.find(file), std::string::npos) << file << ": " << log;
      EXPECT_EQ(FileBytes(dir.Path() / "GD" / "Quarnel.dat"), bytes) << "the old save survives";
    }
  }
}

}  // namespace
