/*
 * Starts the real executable on prepared data folders and checks what it does to them: who holds
 * the lock, what is saved when a signal ends the run, how an extreme save and leftover temporary
 * files are handled, and which exit code an unusable folder gives. Short runs go through a shell
 * command built by `Headless`, while `EndlessRun` keeps a process alive in the background so that
 * a test can compete with it or signal it. Each test works in temporary folders, so no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "framework/managers/data_manager.h"
#include "framework/managers/helpers/game_data_stream.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
const std::string kBinary = DIGDANCE_BINARY;

// Adds no redirection, so each caller appends its own and decides whether stdout, stderr or both
// reach the captured output.
std::string Headless(const fs::path& dir, const std::string& flags) { return kBinary + " --headless " + flags + " --data-dir " + dir.string(); }

// A run until it is stopped; it holds the folder once it has written its number into the lock file.
struct EndlessRun {
  // No `--frames` is given, so the process runs until a signal ends it. The loop polls for up to
  // 2000 x 5 ms = 10 s; a lock file that doesn't exist yet compares unequal and counts as not
  // ready. It gives up silently, so a test that relies on the lock must check it itself.
  explicit EndlessRun(const fs::path& dir) : process({kBinary, "--headless", "--data-dir", dir.string()}, (dir / "first.log").string()) {
    for (int i = 0; i < 2000 && FileBytes(dir / "digdance.lock") != std::to_string(process.Pid()) + "\n"; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ChildProcess process;
};

TEST(DataFolderRun, ASecondInstanceNamesTheHolderAndLeavesTheFolderAlone) {
  TempDir dir;
  EndlessRun first(dir.Path());
  ASSERT_EQ(FileBytes(dir.Path() / "digdance.lock"), std::to_string(first.process.Pid()) + "\n") << "the first run holds the folder";
  const auto second = RunProcess(Headless(dir.Path(), "--frames 1") + " 2>&1");
  EXPECT_EQ(second.exitCode, 4);
  EXPECT_NE(second.output.find("in use by process " + std::to_string(first.process.Pid())), std::string::npos) << second.output;
  // A single newline in stdout and stderr together means the refusal is all that was printed, with
  // no summary after it.
  EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
  // This has to come before the SIGTERM below: the first run writes its save into the same folder
  // as it quits, and `GD` would then exist whatever the second run did.
  EXPECT_FALSE(fs::exists(dir.Path() / "GD")) << "the second run wrote nothing";
  EXPECT_FALSE(fs::exists(dir.Path() / "preferences.json"));
  first.process.Signal(SIGTERM);
  EXPECT_EQ(first.process.Wait(), 0);
  // Runs only after `Wait` has returned, so the holder is certainly gone and the folder can be
  // taken again.
  EXPECT_EQ(RunProcess(Headless(dir.Path(), "--frames 1") + " 2>/dev/null").exitCode, 0) << "the lock ends with its process";
}

TEST(DataFolderRun, AHangUpInterruptOrTerminateEndsTheRunWithItsSave) {
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
    // A fresh folder for each signal, or the save left by SIGHUP would satisfy the check for
    // SIGINT.
    TempDir dir;
    EndlessRun run(dir.Path());
    run.process.Signal(signal);
    // Exit code 0 tells a run that handled the signal and quit in order from one that the signal
    // killed.
    EXPECT_EQ(run.process.Wait(), 0) << signal;
    EXPECT_TRUE(fs::exists(dir.Path() / "GD" / "Quarnel.dat")) << signal << ": written as the run quits";
  }
}

TEST(DataFolderRun, ASavedLevelAtTheIntLimitPlaysTheLastLevel) {
  TempDir dir;
  QuarnelEngine::Scripts::Managers::GameData saved;
  saved.Level = std::numeric_limits<int>::max();
  fs::create_directories(dir.Path() / "GD");
  // The temporary stream closes at the end of this statement, so the whole save is on disk before
  // the game starts. The folder is created first because a file stream doesn't create one.
  std::ofstream(dir.Path() / "GD" / "Quarnel.dat", std::ios::binary) << QuarnelEngine::Scripts::Managers::Helpers::EncodeGameData(saved);
  const auto run = RunProcess(Headless(dir.Path(), "--autoplay --frames 1200") + " 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0) << "Tap to Start used to crash here";
  const auto summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["level"], QuarnelEngine::Scripts::Managers::DataManager::MaxLevel);
  EXPECT_EQ(summary["state"], "GameInProgress");
}

TEST(DataFolderRun, LeftoversOfInterruptedSavesGoAndWhatIsNotAFileIsSetAside) {
  TempDir dir;
  const fs::path gd = dir.Path() / "GD";
  // Three kinds of leftover: a folder with content, a plain file and a symbolic link. Only the
  // plain file is deleted; the other two are renamed with `.damaged` appended, so nothing inside
  // or behind them is lost.
  fs::create_directories(gd / "Quarnel.dat.tmp" / "inside");  // the name earlier versions wrote under
  std::ofstream(gd / "Quarnel.dat.31337.tmp") << "half a save";
  fs::create_symlink("/dev/null", dir.Path() / "preferences.json.31337.tmp");
  const auto run = RunProcess(Headless(dir.Path(), "--frames 1") + " 2>/dev/null");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(fs::exists(gd / "Quarnel.dat"));
  EXPECT_FALSE(fs::exists(gd / "Quarnel.dat.31337.tmp"));
  EXPECT_TRUE(fs::exists(gd / "Quarnel.dat.tmp.damaged" / "inside"));
  // `is_symlink` looks at the link itself, so this shows that the link was moved, not what it
  // points to.
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "preferences.json.31337.tmp.damaged"));
}

TEST(DataFolderRun, AnUnusableFolderIsNamedWithItsCause) {
  TempDir dir;
  // A symbolic link loop: not a link in place of a file, and no crash.
  fs::create_symlink(dir.Path() / "b", dir.Path() / "a");
  // Now a leads to b and b back to a, so resolving either never ends. The first link could be made
  // before its target existed.
  fs::create_symlink(dir.Path() / "a", dir.Path() / "b");
  // The order of the redirections matters: stderr is first pointed at the captured pipe, then
  // stdout alone is discarded, leaving just the error text.
  const auto loop = RunProcess(Headless(dir.Path() / "a", "--frames 1") + " 2>&1 >/dev/null");
  EXPECT_EQ(loop.exitCode, 3);
  EXPECT_NE(loop.output.find("Too many levels of symbolic links"), std::string::npos) << loop.output;
  EXPECT_EQ(loop.output.find("a symbolic link"), std::string::npos) << loop.output;
  // A deleted working folder without HOME matters only when no --data-dir is given.
  const auto gone = RunProcess("mkdir " + (dir.Path() / "gone").string() + " && cd " + (dir.Path() / "gone").string() + " && rmdir " +
                               (dir.Path() / "gone").string() + " && env -u HOME -u XDG_DATA_HOME " + Headless(dir.Path() / "data", "--frames 1") +
                               " 2>&1 >/dev/null");
  // The steps are chained with &&, so 0 also proves that the folder was made, entered and removed
  // before the game ran in it.
  EXPECT_EQ(gone.exitCode, 0) << gone.output;
}

}  // namespace
