#include "app/systems.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace app {

void InstallSystems(engine::Engine& engine, const Options& /*options*/) {
  // Headless and window runs simulate the same physics.
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
}

}  // namespace app
