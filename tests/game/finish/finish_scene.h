#pragma once
// A headless engine with physics, the game's layers, a data folder of its own and a game manager
// whose states only count their entries: enough to see the finish and the coins at work.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/files.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/scene/game_scene.h"
#include "support/temp_dir.h"

namespace finish_test {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

class CountingState : public GameManager::GameState {
 public:
  CountingState(std::string name, std::map<std::string, int>* entries) : name_(std::move(name)), entries_(entries) {}
  void Enter(GameState*) override { ++(*entries_)[name_]; }
  void Exit(GameState*) override {}
  void Tick() override {}
  std::string GetName() const override { return name_; }

 private:
  std::string name_;
  std::map<std::string, int>* entries_;
};

class FinishScene : public ::testing::Test {
 protected:
  FinishScene() {
    engine::platform::SetPersistentDataPath(dataDir.Path());
    scene::DefineLayers();
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.GetScene().Load([this](engine::Scene& s) {
      data = s.CreateObject("DataManager")->AddComponent<DataManager>();
      auto* object = s.CreateObject("GameManager");
      manager = object->AddComponent<GameManager>();
      for (const char* name : {"Loadout", "GameInProgress", "Win", "GameOver"})
        manager->states.emplace_back(object->AddComponent<CountingState>(name, &entries));
    });
  }

  // A trigger-touching object of the player's character (or of another layer).
  engine::BoxCollider* Body(const char* layer, engine::Vec3 position = engine::Vec3(0)) {
    auto* o = engine.GetScene().CreateObject(layer);
    o->SetLayer(engine::Layers::NameToLayer(layer));
    o->GetTransform().SetPosition(position);
    return o->AddComponent<engine::BoxCollider>();
  }
  void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  TempDir dataDir;
  engine::Engine engine;
  DataManager* data = nullptr;
  GameManager* manager = nullptr;
  std::map<std::string, int> entries;
};

}  // namespace finish_test
