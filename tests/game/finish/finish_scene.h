#pragma once
// A headless engine with physics, the game's layers, a data folder of its own and a game manager
// whose states only count their entries: enough to see the finish and the coins at work.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/files.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "support/named_state.h"
#include "support/temp_dir.h"

namespace finish_test {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

class FinishScene : public ::testing::Test {
 protected:
  FinishScene() {
    engine::platform::SetPersistentDataPath(dataDir.Path());
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.GetScene().Load([this](engine::Scene& s) {
      data = s.CreateObject("DataManager")->AddComponent<DataManager>();
      auto* object = s.CreateObject("GameManager");
      manager = object->AddComponent<GameManager>();
      for (const char* name : {"Loadout", "GameInProgress", "Win", "GameOver"}) {
        auto* state = object->AddComponent<NamedState>();
        state->name = name;
        manager->states.emplace_back(state);
      }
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
  int Entries(std::string_view state) const { return static_cast<NamedState*>(manager->FindState(state))->entries; }
};

}  // namespace finish_test
