#pragma once
// The analytics sink: one JSON line per report, appended to analytics.jsonl in the data folder.
#include <map>
#include <string>

namespace engine::analytics {

void GameStarted(const std::string& level);
void GameFinished(bool completed, int score, const std::string& level,
                  const std::map<std::string, std::string>& properties = {});

}  // namespace engine::analytics
