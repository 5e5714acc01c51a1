#pragma once
// The analytics sink: one JSON line per report, appended to analytics.jsonl in the data folder.
#include <map>
#include <string>

namespace engine::analytics {

void GameStarted(const std::string& level);
// The properties, when there are any, go into the line as an object of numbers.
void GameFinished(bool completed, double score, const std::string& level,
                  const std::map<std::string, double>& properties = {});

}  // namespace engine::analytics
