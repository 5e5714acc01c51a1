#include "app/systems.h"

#include <memory>

#include "engine/audio/open_audio.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window.h"

namespace app {

void InstallSystems(engine::Engine& engine, const Options& options) {
  // With a window, the window system (which pumps SDL events into SdlInput) is added before the input.
  if (options.headless)
    engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  else {
    auto* input = engine.AddSystem(std::make_unique<engine::SdlInput>());
    if (auto* window = engine.GetSystem<engine::Window>())
      window->SetEventHandler([input](const SDL_Event& event) { input->HandleEvent(event); });
  }
  engine.AddSystem(engine::OpenAudio(options.headless));
  // Headless and window runs simulate the same physics.
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
}

}  // namespace app
