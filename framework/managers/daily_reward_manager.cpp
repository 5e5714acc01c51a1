/*
 * Keeps the time of the next timed reward in the preferences as decimal text and works out from it
 * how long is left and whether the reward is due. Reading never stores anything, so while no time
 * is stored the reward stays a full interval away, until a reset writes one.
 */
#include "framework/managers/daily_reward_manager.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/random.h"
#include "engine/platform/preferences.h"

namespace QuarnelEngine::Scripts::Managers {
namespace {

std::optional<engine::DateTime> ParseStoredTime(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number: "12x" stops before the x and is refused, and so is a value
  // that does not fit in 64 bits.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return engine::DateTime::FromBinary(value);
}

}  // namespace

engine::TimeSpan DailyRewardManager::Interval() const {
  // Summed in 64 bits: three int fields cannot overflow them.
  const std::int64_t seconds = std::int64_t{RewardIntervalHours} * 3600 + std::int64_t{RewardIntervalMinutes} * 60 + RewardIntervalSeconds;
  return std::chrono::duration_cast<engine::TimeSpan>(std::chrono::seconds(seconds));
}

engine::DateTime DailyRewardManager::GetNextRewardTime() const {
  if (engine::Preferences::HasKey(PpkDailyReward))
    if (auto stored = ParseStoredTime(engine::Preferences::GetString(PpkDailyReward))) return *stored;
  return engine::DateTime::Now() + Interval();
}

engine::TimeSpan DailyRewardManager::TimeUntilReward() const { return GetNextRewardTime() - engine::DateTime::Now(); }

bool DailyRewardManager::CanRewardNow() const { return TimeUntilReward() <= engine::TimeSpan::zero(); }

int DailyRewardManager::GetRandomReward() const {
  // Range leaves out its upper bound, so rewards of 20 to 50 are drawn as Range(20, 51). At the
  // largest int the +1 would overflow, so it is left off.
  const int excluded = MaxRewardValue == std::numeric_limits<int>::max() ? MaxRewardValue : MaxRewardValue + 1;
  return engine::Random::Range(MinRewardValue, excluded);
}

void DailyRewardManager::ResetNextRewardTime() { StoreNextRewardTime(engine::DateTime::Now() + Interval()); }

void DailyRewardManager::StoreNextRewardTime(engine::DateTime time) {
  engine::Preferences::SetString(PpkDailyReward, std::to_string(time.ToBinary()));
  engine::Preferences::Save();
}

}  // namespace QuarnelEngine::Scripts::Managers
