#pragma once
// A level manager in an engine of its own, with a data folder of its own and a catalogue of plain
// templates, built the way the scene builds it: fields set before its handlers run.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "support/temp_dir.h"

class LevelFixture {
 public:
  explicit LevelFixture(const std::function<void(engine::Scene&, LevelManager&)>& setup = {}) : engine_(Prepare(dir_)) {
    engine_->GetScene().Load([&](engine::Scene& s) {
      s.CreateObject("DataManager")->AddComponent<QuarnelEngine::Scripts::Managers::DataManager>();
      gameManager = s.CreateObject("GameManager")->AddComponent<QuarnelEngine::Scripts::Managers::GameManager>();
      level = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
      level->DefaultFinishLine = s.CreateTemplate("Finish Line");
      if (setup) setup(s, *level);
    });
  }

  // A catalogue entry on a new template of that name.
  static ObstacleForEditor Entry(engine::Scene& s, const std::string& name, ObstaclePlacement placement = ObstaclePlacement::Center,
                                 std::vector<LevelChance> weights = {}) {
    ObstacleForEditor entry;
    entry.Template = s.CreateTemplate(name);
    entry.ObstaclePlacement = placement;
    entry.LevelPoolSettings = std::move(weights);
    return entry;
  }
  static TrackForEditor Road(engine::Scene& s, const std::string& name) {
    TrackForEditor track;
    track.Template = s.CreateTemplate(name);
    return track;
  }

  // The template names of the current level's obstacles, in order.
  std::vector<std::string> Layout() const {
    std::vector<std::string> names;
    for (const auto& o : level->_currentLevelData.Obstacles) names.push_back(o.Template ? o.Template->GetName() : "-");
    return names;
  }

  engine::Engine& Engine() { return *engine_; }
  engine::Scene& Scene() { return engine_->GetScene(); }
  const std::filesystem::path& DataDir() const { return dir_.Path(); }

  LevelManager* level = nullptr;
  QuarnelEngine::Scripts::Managers::GameManager* gameManager = nullptr;

 private:
  static std::unique_ptr<engine::Engine> Prepare(const TempDir& dir) {
    engine::Log::Clear();
    engine::platform::SetPersistentDataPath(dir.Path());
    return std::make_unique<engine::Engine>();
  }

  TempDir dir_;
  std::unique_ptr<engine::Engine> engine_;
};
