#pragma once
// The analytics reports written so far into a data folder, one JSON object per line.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

inline std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& dataDir) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}
