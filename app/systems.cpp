#include "app/systems.h"

#include <memory>

#include "engine/audio/open_audio.h"
#include "engine/engine/engine.h"
#include "engine/input/replayed_input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_haptics.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/window/window.h"

namespace app {

void InstallSystems(engine::Engine& engine, const Options& options) {
  // With a window, the window system (which pumps SDL events into SdlInput) is added before the input.
  // The built-in player is the only finger: it plays through the scripted input, in a window too.
  // A replay's only finger is the record.
  engine::SdlInput* input = nullptr;
  if (!options.replay.empty())
    engine.AddSystem(std::make_unique<engine::ReplayedInput>());
  else if (options.headless || options.autoplay != Autoplay::Off)
    engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  else
    input = engine.AddSystem(std::make_unique<engine::SdlInput>());
  if (auto* window = engine.GetSystem<engine::Window>())
    window->SetEventHandler([input, window](const SDL_Event& event) {
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) window->ToggleFullscreen();
      if (input) input->HandleEvent(event);
    });
  engine.AddSystem(engine::OpenAudio(options.headless));
  // A headless run touches no device.
  if (!options.headless) engine.AddSystem(std::make_unique<engine::SdlHaptics>());
  // Headless and window runs simulate the same physics.
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
}

}  // namespace app
