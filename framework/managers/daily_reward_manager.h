#pragma once
// The timed reward: when the next reward may be claimed (kept in the preferences as a 64-bit
// local-time value) and how big it is.
#include <string_view>

#include "engine/platform/date_time.h"
#include "framework/tools/persistent_singleton.h"

namespace QuarnelEngine::Scripts::Managers {

class DailyRewardManager : public Tools::PersistentSingleton<DailyRewardManager> {
 public:
  bool Disable = false;  // configured; nothing reads it
  int RewardIntervalHours = 6;
  int RewardIntervalMinutes = 0;
  int RewardIntervalSeconds = 0;
  int DefaultRewardValue = 30;
  int MinRewardValue = 20;
  int MaxRewardValue = 50;
  static constexpr std::string_view PpkDailyReward = "DAILY_REWARD";

  // The stored time; when none (or an unreadable one) is stored, now plus the interval.
  engine::DateTime NextRewardTime() const { return GetNextRewardTime(); }
  engine::DateTime GetNextRewardTime() const;
  // Negative once the reward is due.
  engine::TimeSpan TimeUntilReward() const;
  bool CanRewardNow() const;
  // From MinRewardValue to MaxRewardValue, both included.
  int GetRandomReward() const;
  int GetDefaultReward() const { return DefaultRewardValue; }
  void ResetNextRewardTime();
  // Stores the time and writes the preferences to disk at once.
  void StoreNextRewardTime(engine::DateTime time);

 private:
  engine::TimeSpan Interval() const;
};

}  // namespace QuarnelEngine::Scripts::Managers
