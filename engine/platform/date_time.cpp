/*
 * Converts between tick counts, local wall-clock fields and a tagged 64-bit value. The zone's
 * rules come from the C library's mktime and localtime_r, which work in whole seconds, so ticks
 * below a second are dropped on the way to local fields and carried around mktime when a zoneless
 * binary value is read. Sums and binary values are held to the calendar's range plus a day on
 * either side.
 */
#include "engine/platform/date_time.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
constexpr std::uint64_t kTicksCeiling = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = kTicksCeiling - 1;
constexpr std::uint64_t kLocalKind = std::uint64_t{1} << 63;
// A local time near either end of the calendar may lie up to a day beyond it in UTC.
constexpr std::int64_t kMinInstant = -kTicksPerDay;
constexpr std::int64_t kMaxInstant = DateTime::kMaxTicks + kTicksPerDay;

// Rounds towards negative infinity, where plain division rounds towards zero: one tick before 1970
// must fall in second -1, not second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Takes days since 1970-01-01. The shift makes day 0 the first of March of year 0, so a leap day
// ends its year and month lengths follow one formula; 146097 is the days in 400 years. Day 0 gives
// era 4, yoe 369, doy 306 and mp 10: 1 January, and the year gains one because January belongs to
// the March-based year before.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// The instant of a local wall-clock time given in ticks since 0001-01-01.
DateTime LocalTicksToInstant(std::int64_t localTicks) {
  const std::int64_t unixSeconds = FloorDiv(localTicks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond);
  // Floored seconds keep this between 0 and 9,999,999 even before 1970, so it can simply be added
  // back after mktime.
  const std::int64_t fraction = localTicks - DateTime::kUnixEpochTicks - unixSeconds * DateTime::kTicksPerSecond;
  int year, month, day;
  CivilFromDays(FloorDiv(unixSeconds, 86'400), year, month, day);
  const std::int64_t secondOfDay = unixSeconds - FloorDiv(unixSeconds, 86'400) * 86'400;
  const DateTime whole = DateTime::FromLocal(year, month, day, static_cast<int>(secondOfDay / 3600),
                                             static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
  return DateTime::FromUtcTicks(whole.UtcTicks() + fraction);
}

}  // namespace

DateTime DateTime::Now() {
  const auto since = std::chrono::duration_cast<TimeSpan>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(kUnixEpochTicks + since.count());
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;  // let the zone's rules decide
  const std::time_t t = std::mktime(&tm);
  return DateTime(kUnixEpochTicks + static_cast<std::int64_t>(t) * kTicksPerSecond);
}

LocalTime DateTime::ToLocal() const {
  const std::time_t t = static_cast<std::time_t>(FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond));
  std::tm tm{};
  localtime_r(&t, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_gmtoff};
}

std::int64_t DateTime::ToBinary() const {
  std::int64_t ticks = std::clamp(ticks_, kMinInstant, kMaxInstant);
  // A negative count would set the kind bits, so it moves to the top of the 62-bit field: -1
  // becomes 2^62 - 1, which FromBinary turns back by subtracting 2^62.
  if (ticks < 0) ticks += static_cast<std::int64_t>(kTicksCeiling);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalKind);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  switch (bits >> 62) {
    case 0:  // no zone given: a local wall-clock time
      if (ticks > kMaxTicks) return std::nullopt;
      return LocalTicksToInstant(ticks);
    case 1:  // UTC
      if (ticks > kMaxTicks) return std::nullopt;
      return DateTime(ticks);
    default:  // local (also with the ambiguous-daylight flag): UTC ticks, wrapped when negative
      if (ticks > static_cast<std::int64_t>(kTicksCeiling) - kTicksPerDay) ticks -= static_cast<std::int64_t>(kTicksCeiling);
      if (ticks < kMinInstant || ticks > kMaxInstant) return std::nullopt;
      return DateTime(ticks);
  }
}

DateTime DateTime::operator+(TimeSpan span) const {
  const std::int64_t add = span.count();
  // Compares against the limit less the span, since adding first could overflow.
  if (add > 0 && ticks_ > kMaxInstant - add) return DateTime(kMaxInstant);
  if (add < 0 && ticks_ < kMinInstant - add) return DateTime(kMinInstant);
  return DateTime(ticks_ + add);
}

}  // namespace engine
