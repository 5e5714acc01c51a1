#pragma once
// Sets the process's time zone (TZ) for a test and puts the previous one back afterwards.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class TimeZoneGuard {
 public:
  TimeZoneGuard() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  ~TimeZoneGuard() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZoneGuard(const TimeZoneGuard&) = delete;
  TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

  // A POSIX zone string such as "JST-9" needs no zone database.
  static void Set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};
