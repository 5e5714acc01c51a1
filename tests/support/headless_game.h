#pragma once
// The authored game scene, run headless with the app's systems, in a data folder of its own.
#include "app/options.h"
#include "app/systems.h"
#include "engine/engine/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "game/scene/game_scene.h"
#include "support/temp_dir.h"

class HeadlessGame {
 public:
  explicit HeadlessGame(bool developerTools = false) : engine_(Prepare(dataDir_)) {
    app::Options options;
    options.headless = true;
    app::InstallSystems(*engine_, options);
    scene::BuildGameScene(engine_->GetScene(), developerTools);
  }
  ~HeadlessGame() {
    engine_.reset();
    engine::Preferences::Reload();  // the next test reads its own folder
  }

  engine::Engine& Engine() { return *engine_; }
  engine::Scene& Scene() { return engine_->GetScene(); }
  const std::filesystem::path& DataDir() const { return dataDir_.Path(); }

 private:
  static std::unique_ptr<engine::Engine> Prepare(const TempDir& dir) {
    engine::platform::SetPersistentDataPath(dir.Path());
    engine::Preferences::Reload();
    return std::make_unique<engine::Engine>();
  }

  TempDir dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};
