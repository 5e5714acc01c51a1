/*
 * Checks how the time of the next daily reward is worked out, kept in the preferences and read
 * back. The fixture points the preferences at a temporary folder, so a test starts with nothing
 * stored. Tests let the manager write the DAILY_REWARD text or plant one, then compare its answers
 * with the wall clock. The margins of a few seconds allow for time that passes between the calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "framework/managers/daily_reward_manager.h"
#include "support/temp_dir.h"
#include "support/time_zone.h"

namespace {

using engine::DateTime;
using engine::Preferences;
using QuarnelEngine::Scripts::Managers::DailyRewardManager;
using std::chrono::hours;
using std::chrono::seconds;

class DailyRewardTest : public ::testing::Test {
 protected:
  DailyRewardTest() {
    engine::platform::SetPersistentDataPath(dir.Path());
    Preferences::Reload();
  }
  ~DailyRewardTest() override { Preferences::Reload(); }
  static void Zone(const char* tz) { TimeZoneGuard::Set(tz); }
  // What another run of the app would read.
  static std::string StoredOnDisk() {
    // Reload() comes first so that the text is read from disk and not from values held in memory.
    Preferences::Reload();
    return Preferences::GetString("DAILY_REWARD", "(none)");
  }

  TimeZoneGuard zone;
  TempDir dir;
  // Members are built in this order, so the engine exists when Instance() runs for rewards.
  engine::Engine engine;
  DailyRewardManager* rewards = DailyRewardManager::Instance();
};

TEST_F(DailyRewardTest, WithNothingStoredTheRewardIsAlwaysOneIntervalAway) {
  EXPECT_FALSE(rewards->CanRewardNow());
  const auto until = rewards->TimeUntilReward();
  EXPECT_GT(until, hours(6) - seconds(5));
  EXPECT_LE(until, hours(6) + seconds(1)) << "the wall clock may step back a little";
  EXPECT_FALSE(Preferences::HasKey("DAILY_REWARD")) << "asking stores nothing";
}

TEST_F(DailyRewardTest, AClaimStoresTheNextTimeOnDiskAndAPastTimeIsDue) {
  rewards->RewardIntervalHours = 0;
  rewards->RewardIntervalMinutes = 1;
  rewards->RewardIntervalSeconds = 30;
  const DateTime before = DateTime::Now();
  rewards->ResetNextRewardTime();
  const std::string text = StoredOnDisk();
  ASSERT_EQ(text.front(), '-') << "a local time is a negative number";
  const DateTime next = *DateTime::FromBinary(std::stoll(text));
  // 0 h, 1 min and 30 s add up to 90 s, counted from the moment of the claim.
  EXPECT_GE(next - before, seconds(90));
  EXPECT_LT(next - before, seconds(95));
  EXPECT_EQ(rewards->NextRewardTime(), next);
  EXPECT_FALSE(rewards->CanRewardNow());

  rewards->StoreNextRewardTime(DateTime::Now() + hours(-1));
  EXPECT_TRUE(rewards->CanRewardNow());
  EXPECT_LT(rewards->TimeUntilReward(), hours(-1) + seconds(5));
}

TEST_F(DailyRewardTest, UnreadableStoredTextsCountAsNothingStored) {
  // The fifth text does not fit in 64 bits, and the last is one tick past the largest DateTime.
  const std::string texts[] = {"", "soon", "-123abc", " -8584036012854775808", "99999999999999999999",
                               std::to_string(DateTime::kMaxTicks + 1)};
  for (const std::string& text : texts) {
    Preferences::SetString("DAILY_REWARD", text);
    EXPECT_FALSE(rewards->CanRewardNow()) << text;
    EXPECT_GT(rewards->TimeUntilReward(), hours(6) - seconds(5)) << text;
  }
  Preferences::SetInt("DAILY_REWARD", 5);
  EXPECT_FALSE(rewards->CanRewardNow()) << "a value of another type";
}

TEST_F(DailyRewardTest, ATimeStoredInOneZoneIsTheSameInstantInAnother) {
  Zone("JST-9");
  rewards->StoreNextRewardTime(DateTime::FromLocal(2026, 12, 23, 15, 0, 0));
  // 15:00 at UTC+9 is 06:00 UTC, or 639336024000000000 ticks; subtracting 2^63 marks the value as
  // local and gives this number. The ticks count in UTC, so the reader's zone decides just how the
  // instant is shown: 01:00 at UTC-5.
  EXPECT_EQ(StoredOnDisk(), "-8584036012854775808");
  Zone("EST5EDT,M3.2.0,M11.1.0");
  const engine::LocalTime seen = rewards->NextRewardTime().ToLocal();
  EXPECT_EQ(seen, (engine::LocalTime{2026, 12, 23, 1, 0, 0, -5 * 3600}));
  EXPECT_EQ(rewards->CanRewardNow(), DateTime::Now() >= DateTime::FromLocal(2026, 12, 23, 1, 0, 0));
}

TEST_F(DailyRewardTest, RandomRewardsCoverTheRangeWithBothEnds) {
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(rewards->GetRandomReward());
  EXPECT_EQ(*seen.begin(), 20);
  EXPECT_EQ(*seen.rbegin(), 50);
  // 20 to 50 with both ends is 31 values, so none in between is missing.
  EXPECT_EQ(seen.size(), 31u);
  EXPECT_EQ(rewards->GetDefaultReward(), 30);
}

}  // namespace
