#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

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
  const auto writtenAt = std::filesystem::last_write_time(file);

  const auto run = RunProcess(kBinary + " --headless --frames 60 --data-dir " + dir.Path().string() + " 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0);
  const auto summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["level"], 6);
  EXPECT_EQ(summary["coins"], 250);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
  EXPECT_NE(std::filesystem::last_write_time(file), writtenAt) << "written back at quit";
  EXPECT_EQ(MonoHelper::Read(file), before);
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

}  // namespace
