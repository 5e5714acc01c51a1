/*
 * Runs the preference store against a real file in a temporary directory, then tries the atomic
 * file write by itself. The store is static, so the fixture points it at that directory and calls
 * Reload around every test. Reload only forgets what is in memory; the file is read at the first
 * access afterwards, so a test can put a good, damaged or unreadable file in place and then see
 * what a Get returns. Injected faults stay set until they are cleared with nullopt.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using engine::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  // Clearing the log last means the error counts below cover only what the test itself causes.
  void SetUp() override {
    engine::platform::SetPersistentDataPath(dir.Path());
    Preferences::Reload();
    engine::Log::Clear();
  }
  // The fixture's directory still exists here, as members are destroyed after TearDown. Reload
  // keeps this test's values from reaching the next one through the static store.
  void TearDown() override { Preferences::Reload(); }
  std::filesystem::path File() const { return dir.Path() / "preferences.json"; }
  TempDir dir;
};

TEST_F(PreferencesTest, ValuesSurviveASaveAndReload) {
  EXPECT_EQ(Preferences::GetInt("MusicPreference", 1), 1) << "a missing key gives the fallback";
  Preferences::SetInt("MusicPreference", 0);
  Preferences::SetFloat("Volume", 0.25f);
  Preferences::SetString("CURRENT_CHARACTER", "Dancer \"two\"");
  ASSERT_TRUE(Preferences::Save());
  // With memory emptied, the values below can only come from the saved file.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("MusicPreference", 1), 0);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("CURRENT_CHARACTER"), "Dancer \"two\"");
  // The type is kept with the value, so the answer is the fallback -1 and not 0.25 cut down to 0.
  EXPECT_EQ(Preferences::GetInt("Volume", -1), -1) << "a float is not read as an int";
  Preferences::DeleteKey("Volume");
  EXPECT_FALSE(Preferences::HasKey("Volume"));
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp")) << "no temporary file is left behind";
  // The hex escape ends at O, which is no hex digit, so this is a single 0xFF byte, a value that
  // never occurs in UTF-8.
  Preferences::SetString("CURRENT_CHARACTER", "RO\xffOT");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("CURRENT_CHARACTER"), "RO\uFFFDOT") << "bytes that are not UTF-8 are replaced";
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read. The entry ahead of the break is complete, yet its 0 is not used either: the read
  // below gives the fallback 1.
  std::ofstream(File()) << "{\"MusicPreference\": {\"int\": 0}, truncated";
  EXPECT_EQ(Preferences::GetInt("MusicPreference", 1), 1);
  EXPECT_TRUE(std::filesystem::exists(File().string() + ".damaged")) << "the damaged file is kept for inspection";
  EXPECT_EQ(engine::Log::Errors().size(), 1u);
  Preferences::SetInt("SoundPreference", 0);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("SoundPreference", 1), 0) << "the next save writes a good file";
}

TEST_F(PreferencesTest, EntriesOfTheWrongTypeOrRangeAreDropped) {
  // 3000000000 is above the int maximum 2147483647 and 1e300 is above the float maximum of about
  // 3.4e38, while -2147483648 is the lowest int and just fits. A bad entry is dropped alone; its
  // neighbours still load.
  std::ofstream(File()) << R"({"a": {"int": "text"}, "b": 3, "c": {"string": "ok"}, "big": {"int": 3000000000},
                               "huge": {"float": 1e300}, "whole": {"float": 2}, "low": {"int": -2147483648}})";
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_FALSE(Preferences::HasKey("big")) << "an int the game cannot hold";
  EXPECT_FALSE(Preferences::HasKey("huge")) << "a float the game cannot hold";
  EXPECT_EQ(Preferences::GetString("c"), "ok");
  EXPECT_FLOAT_EQ(Preferences::GetFloat("whole"), 2.0f);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(Preferences::GetInt("low"), -2147483647 - 1);
}

TEST_F(PreferencesTest, WhatIsNotASmallRegularFileIsSetAsideWithoutBlockingOrFillingMemory) {
  engine::Log::SetEcho(false);
  // Opening a pipe for reading can wait forever for a writer, /dev/zero never ends, and the last
  // file is 1 MiB of opening brackets.
  const std::function<void()> makers[] = {
      [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0); },
      [&] { std::filesystem::create_symlink("/dev/zero", File()); },
      [&] { std::ofstream(File()) << std::string(1 << 20, '['); },
  };
  for (const auto& make : makers) {
    // Without this the second and third rounds would be answered from memory and never look at the
    // new file.
    Preferences::Reload();
    make();
    EXPECT_EQ(Preferences::GetInt("MusicPreference", 1), 1);
    // symlink_status looks at the link itself; following it would report on /dev/zero instead.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(File().string() + ".damaged")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File())));
    // Otherwise a leftover from this round could satisfy the next round's check.
    std::filesystem::remove(File().string() + ".damaged");
  }
  engine::Log::SetEcho(true);
  EXPECT_EQ(engine::Log::Errors().size(), 3u);
  ASSERT_TRUE(Preferences::Save());
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsItIsAndNotWrittenOver) {
  std::ofstream(File()) << R"({"MusicPreference": {"int": 0}})";
  engine::Log::SetEcho(false);
  // The injected error also works for a test run as root, whom file permissions would not stop.
  engine::platform::InjectFileFault(engine::platform::FileFault{engine::platform::FileStep::Open, EACCES, "preferences.json"});
  EXPECT_EQ(Preferences::GetInt("MusicPreference", 1), 1) << "the defaults apply";
  // Cleared before saving, so the refusal below comes from the store remembering the failed read,
  // not from the fault.
  engine::platform::InjectFileFault(std::nullopt);
  Preferences::SetInt("MusicPreference", 1);
  EXPECT_FALSE(Preferences::Save());
  engine::Log::SetEcho(true);
  EXPECT_EQ(FileBytes(File()), R"({"MusicPreference": {"int": 0}})");
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".damaged"));
  const auto errors = engine::Log::Errors();
  // An assertion, because errors[0] is used next.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(File().string() + " could not be read (Permission denied)"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("not written during this run"), std::string::npos) << errors[0];
  // A refused save is listed as a failed write too.
  EXPECT_EQ(engine::platform::FailedWrites(), std::vector{File()});
}

TEST_F(PreferencesTest, AFailedAtomicWriteLeavesTheOldFile) {
  const auto target = dir.Path() / "file.txt";
  ASSERT_TRUE(engine::platform::WriteFileAtomically(target, "old"));
  // A full disk makes the write fail before the rename.
  engine::platform::InjectFileFault(engine::platform::FileFault{engine::platform::FileStep::Write, ENOSPC, "file.txt"});
  EXPECT_FALSE(engine::platform::WriteFileAtomically(target, "new"));
  engine::platform::InjectFileFault(std::nullopt);
  // A missing file would compare as an empty string and fail here.
  EXPECT_EQ(FileBytes(target).value_or(""), "old");
  EXPECT_FALSE(engine::Log::Errors().empty());
}

}  // namespace
