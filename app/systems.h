#pragma once
// The platform systems (input, physics, audio, rendering) that plug into the engine's frame.
#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

void InstallSystems(engine::Engine& engine, const Options& options);

}  // namespace app
