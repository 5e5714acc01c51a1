#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/level/level_manager.h"
#include "game/level/level_weights.h"

namespace {

// As many working copies of each entry as its weight. A copy carries no weight table, and an
// obstacle's copy none of the object values, which no rule reads.
template <class Entry>
std::vector<Entry> WeightedList(const std::vector<Entry>& catalogue, int level) {
  std::vector<Entry> list;
  for (const Entry& entry : catalogue) {
    Entry copy = entry;
    copy.LevelPoolSettings = {};
    if constexpr (std::is_base_of_v<Obstacle, Entry>) copy.ObjectValueLeft = copy.ObjectValueCenter = copy.ObjectValueRight = 0;
    const int weight = WeightAt(entry.LevelPoolSettings, level);
    for (int i = 0; i < weight; ++i) list.push_back(copy);
  }
  return list;
}

int DrawIndex(std::size_t size) { return engine::Random::Range(0, static_cast<int>(size)); }

}  // namespace

int WeightAt(const std::vector<LevelChance>& rows, int level) {
  const LevelChance* nearest = nullptr;
  for (const LevelChance& row : rows)
    if (row.Level >= level && (!nearest || row.Level < nearest->Level)) nearest = &row;
  return nearest ? nearest->CountInRandomPool : 1;
}

LevelData LevelManager::GenerateLevelData(int level, int obstacleCount) {
  LevelData data;
  data.Level = level;
  data.FinishLine = DefaultFinishLine;
  const auto obstacles = WeightedList(Obstacles, level);
  const auto tracks = WeightedList(Tracks, level);
  // Nothing to draw from: the level is its finish line alone, so a run can still end.
  const int count = obstacles.empty() ? 0 : obstacleCount;
  if (obstacles.empty() && obstacleCount > 0)
    engine::Log::Error("Level " + std::to_string(level) + " has no obstacle to draw; it is the finish line alone");
  if (tracks.empty() && count > 0) engine::Log::Error("Level " + std::to_string(level) + " has no road piece to draw");
  for (int i = 0; i < count; ++i) {
    if (!tracks.empty()) data.Roads.push_back(tracks[static_cast<std::size_t>(DrawIndex(tracks.size()))].Template);
    data.Obstacles.push_back(GenerateObstacle(obstacles, ""));
  }
  Levels.push_back(data);
  return data;
}

ObstacleForEditor LevelManager::GenerateObstacle(const std::vector<ObstacleForEditor>& tempObstacles, const std::string& /*nameFilter*/) {
  if (tempObstacles.empty()) return {};
  return tempObstacles[static_cast<std::size_t>(DrawIndex(tempObstacles.size()))];
}
