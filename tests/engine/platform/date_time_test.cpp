/*
 * Pins how a date is packed into 64 bits: ticks in the low 62 bits and the kind in the top two,
 * with local times stored as their UTC instant. The tests set a time zone through the fixture,
 * then convert between wall clock, instant and binary form. The zone in force at a conversion
 * decides its result, so it has to be set before each local conversion that depends on it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/date_time.h"
#include "support/time_zone.h"

namespace {

using engine::DateTime;
using engine::LocalTime;

constexpr std::int64_t kTicksPerHour = 3600 * DateTime::kTicksPerSecond;

// POSIX zone strings need no zone database.
constexpr const char* kTokyo = "JST-9";
// POSIX offsets count west of Greenwich as positive, hence 5 here and -9 for UTC+9. The rules
// after the commas start summer time on March's second Sunday and end it on November's first.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kKathmandu = "<+0545>-5:45";

class DateTimeTest : public ::testing::Test {
 protected:
  static void Zone(const char* tz) { TimeZoneGuard::Set(tz); }

 private:
  TimeZoneGuard zone_;
};

TEST_F(DateTimeTest, LocalTimesAreStoredAsTheirUtcInstantWithTheLocalKind) {
  struct Case {
    const char* zone;
    LocalTime local;
    // The UTC ticks with only the top bit set: -8584036012854775808 + 2^63 = 639336024000000000
    // ticks.
    std::int64_t binary;
  };
  // 2026-12-23 06:00 UTC and 2026-07-01 16:30 UTC as seen in three zones.
  const Case cases[] = {
      {kTokyo, {2026, 12, 23, 15, 0, 0, 9 * 3600}, -8584036012854775808},
      {kNewYork, {2026, 12, 23, 1, 0, 0, -5 * 3600}, -8584036012854775808},
      {kKathmandu, {2026, 12, 23, 11, 45, 0, 20700}, -8584036012854775808},
      {kNewYork, {2026, 7, 1, 12, 30, 0, -4 * 3600}, -8584186834854775808},
      {"UTC0", {2026, 7, 1, 16, 30, 0, 0}, -8584186834854775808},
  };
  for (const Case& c : cases) {
    // Set again for each row, because the inner loop leaves the zone of the last matching row
    // behind.
    Zone(c.zone);
    const LocalTime& l = c.local;
    const DateTime t = DateTime::FromLocal(l.year, l.month, l.day, l.hour, l.minute, l.second);
    EXPECT_EQ(t.ToBinary(), c.binary) << c.zone;
    EXPECT_EQ(t.ToLocal(), l) << c.zone;
    // Read back in every other zone: the same instant, shown in that zone's wall clock.
    for (const Case& other : cases) {
      if (other.binary != c.binary) continue;
      Zone(other.zone);
      const std::optional<DateTime> read = DateTime::FromBinary(c.binary);
      ASSERT_TRUE(read) << other.zone;
      EXPECT_EQ(*read, t);
      EXPECT_EQ(read->ToLocal(), other.local) << c.zone << " read in " << other.zone;
    }
  }
}

TEST_F(DateTimeTest, InstantsBeforeYearOneInUtcWrapIntoTheTickField) {
  Zone(kTokyo);
  const DateTime firstLocalMidnight = DateTime::FromLocal(1, 1, 1, 0, 0, 0);
  EXPECT_EQ(firstLocalMidnight.UtcTicks(), -9 * kTicksPerHour);
  const std::int64_t binary = firstLocalMidnight.ToBinary();
  // Negative ticks are kept modulo 2^62, here as 2^62 - 9 hours, and the local kind adds 2^63.
  EXPECT_EQ(static_cast<std::uint64_t>(binary), (std::uint64_t{1} << 63) + (std::uint64_t{1} << 62) - 9 * kTicksPerHour);
  EXPECT_EQ(DateTime::FromBinary(binary), firstLocalMidnight);
}

TEST_F(DateTimeTest, OtherKindsAreReadAndBadValuesRejected) {
  Zone(kTokyo);
  const DateTime instant = DateTime::FromLocal(2026, 12, 23, 15, 0, 0);
  const std::int64_t utcTicks = instant.UtcTicks();
  EXPECT_EQ(DateTime::FromBinary(static_cast<std::int64_t>(std::uint64_t{1} << 62 | static_cast<std::uint64_t>(utcTicks))), instant)
      << "the UTC kind";
  // With both top bits clear the ticks are Tokyo's wall clock, so 9 hours are added to name the
  // same instant.
  EXPECT_EQ(DateTime::FromBinary(utcTicks + 9 * kTicksPerHour), instant) << "the unspecified kind is a local wall-clock time";
  EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1)) << "unspecified beyond 9999";
  EXPECT_FALSE(DateTime::FromBinary(static_cast<std::int64_t>(std::uint64_t{1} << 62) + DateTime::kMaxTicks + 1)) << "UTC beyond 9999";
  // Wraps just as the -9 hours of the test above do, but lies too far back to be accepted.
  EXPECT_FALSE(DateTime::FromBinary(static_cast<std::int64_t>((std::uint64_t{1} << 63) + (std::uint64_t{1} << 62) - 48 * kTicksPerHour)))
      << "two days before year one";
  const DateTime now = DateTime::Now();
  EXPECT_LT(now.ToBinary(), 0) << "the local kind sets the sign bit";
  EXPECT_EQ(DateTime::FromBinary(now.ToBinary()), now);
}

TEST_F(DateTimeTest, ArithmeticSaturatesAtTheCalendarsEnds) {
  const DateTime t = DateTime::FromUtcTicks(DateTime::kMaxTicks);
  // The sum stops 24 hours past kMaxTicks instead of overflowing. That end value still survives
  // the binary form, and 6 hours, being inside the margin, are added in full.
  EXPECT_EQ((t + engine::TimeSpan(INT64_MAX)) - t, engine::TimeSpan(24 * kTicksPerHour));
  EXPECT_EQ(DateTime::FromBinary((t + engine::TimeSpan(INT64_MAX)).ToBinary()), t + engine::TimeSpan(INT64_MAX));
  EXPECT_EQ((t + std::chrono::hours(6)) - t, std::chrono::hours(6));
}

}  // namespace
