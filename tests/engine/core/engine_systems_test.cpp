/*
 * Starts two systems on an engine, lets the engine go and reads from a shared list in which order
 * they went. The list lives outside the engine's block because the destructors write to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/engine.h"

namespace {

// Notes its going.
class NotedSystem : public engine::EngineSystem {
 public:
  NotedSystem(std::string name, std::vector<std::string>& gone) : gone_(gone), name_(std::move(name)) {}
  ~NotedSystem() override { gone_.push_back(name_); }

 protected:
  std::vector<std::string>& gone_;

 private:
  std::string name_;
};

class FirstSystem : public NotedSystem {
  using NotedSystem::NotedSystem;
};

// Also notes whether the system started before it is still there as it goes.
class LaterSystem : public NotedSystem {
 public:
  LaterSystem(engine::Engine& engine, std::vector<std::string>& gone) : NotedSystem("later", gone), engine_(engine) {}
  // This body runs before the base destructor, so its note lands ahead of "later". FirstSystem
  // adds "first" last, which is why the lookup can still find it here.
  ~LaterSystem() override {
    if (engine_.GetSystem<FirstSystem>()) gone_.push_back("first still there");
  }

 private:
  engine::Engine& engine_;
};

TEST(EngineSystems, GoInTheReverseOfTheirStart) {
  std::vector<std::string> gone;
  {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<FirstSystem>("first", gone));
    engine.AddSystem(std::make_unique<LaterSystem>(engine, gone));
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"first still there", "later", "first"}));
}

}  // namespace
