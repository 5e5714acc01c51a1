#pragma once
// Instants in 100-nanosecond ticks since 0001-01-01 00:00:00 UTC, with conversion to and from the
// device's local time zone and the 64-bit binary form that tags a time with its kind (local, UTC or
// none) in the two top bits.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

struct LocalTime {
  int year, month, day, hour, minute, second;
  long utcOffsetSeconds;
  bool operator==(const LocalTime&) const = default;
};

class DateTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

  static DateTime Now();
  static DateTime FromUtcTicks(std::int64_t ticks) { return DateTime(ticks); }
  // A wall-clock time in the device's current time zone.
  static DateTime FromLocal(int year, int month, int day, int hour, int minute, int second);

  std::int64_t UtcTicks() const { return ticks_; }
  LocalTime ToLocal() const;

  // The binary form of a local time: top bits 10, then the UTC ticks (2^62 added when negative).
  std::int64_t ToBinary() const;
  // Reads any kind: local and UTC values denote their instant, one without a zone is taken as a
  // local wall-clock time. Empty for values outside the calendar's range.
  static std::optional<DateTime> FromBinary(std::int64_t value);

  // Saturates at the ends of the calendar instead of overflowing.
  DateTime operator+(TimeSpan span) const;
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

}  // namespace engine
