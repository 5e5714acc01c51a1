#include "app/systems.h"

#include "engine/core/engine.h"

namespace app {

void InstallSystems(engine::Engine& /*engine*/, const Options& /*options*/) {}

}  // namespace app
