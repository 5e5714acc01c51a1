#include "engine/platform/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/files.h"

namespace engine::analytics {
namespace {

// About five thousand reports; the one older generation beside it keeps as many again.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

void Append(nlohmann::json line) {
  line["time"] = Runtime::Exists() ? Time::TimeSinceStartPrecise() : 0.0;
  // A lost report is logged and costs nothing else.
  platform::AppendLine(platform::PersistentDataPath() / "analytics.jsonl", line.dump() + "\n", kMaxFileBytes);
}

}  // namespace

void GameStarted(const std::string& level) { Append({{"event", "game_started"}, {"level", level}}); }

void GameFinished(bool completed, double score, const std::string& level, const std::map<std::string, double>& properties) {
  nlohmann::json line = {{"event", "game_finished"}, {"completed", completed}, {"score", score}, {"level", level}};
  if (!properties.empty()) line["properties"] = properties;
  Append(std::move(line));
}

}  // namespace engine::analytics
