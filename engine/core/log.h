#pragma once
// Error, warning and information log. Entries are kept in memory (bounded) so tests can read them,
// and echoed to stderr. Any thread may log; the entries are read on the main thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);

  static const std::vector<LogEntry>& Entries();
  // Only the error messages, oldest first.
  static std::vector<std::string> Errors();
  static bool HasError(std::string_view message);
  static void Clear();
  // Echo to stderr (on by default); tests that provoke many errors may turn it off.
  static void SetEcho(bool echo);
};

}  // namespace engine
