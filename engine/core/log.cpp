/*
 * Info, Warning and Error all go through Add, which stores the message and echoes it under one
 * mutex, so lines from different threads don't mix. The other calls read or change that same
 * store.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// A soak run that logs every frame must not grow without bound.
constexpr std::size_t kMaxEntries = 10000;

struct LogStore {
  std::mutex mutex;
  std::vector<LogEntry> entries;
  bool echo = true;
};

LogStore& Store() {
  static LogStore store;
  return store;
}

void Add(LogLevel level, std::string_view message) {
  auto& store = Store();
  const std::lock_guard lock(store.mutex);
  // Dropping the older half at once keeps the costly shift rare: after it, 5000 messages fit
  // before the next.
  if (store.entries.size() >= kMaxEntries) store.entries.erase(store.entries.begin(), store.entries.begin() + kMaxEntries / 2);
  store.entries.push_back({level, std::string(message)});
  if (store.echo) {
    const char* prefix = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s: %.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
}

}  // namespace

void Log::Info(std::string_view message) { Add(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Add(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Add(LogLevel::Error, message); }

// This is the live list, not a copy: a later message may move or drop the entries a caller holds.
const std::vector<LogEntry>& Log::Entries() { return Store().entries; }

std::vector<std::string> Log::Errors() {
  std::vector<std::string> errors;
  for (const auto& e : Store().entries)
    if (e.level == LogLevel::Error) errors.push_back(e.message);
  return errors;
}

// The whole message must match, not a part of it.
bool Log::HasError(std::string_view message) {
  for (const auto& e : Store().entries)
    if (e.level == LogLevel::Error && e.message == message) return true;
  return false;
}

void Log::Clear() { Store().entries.clear(); }
void Log::SetEcho(bool echo) { Store().echo = echo; }

}  // namespace engine
