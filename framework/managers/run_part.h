#pragma once
// What a run switches on, and a pause off, besides the game's own steps: the spawners and the
// character's controller. The game manager holds them as this, so the manager, which they read,
// needs neither of them.
#include "engine/core/component.h"

namespace QuarnelEngine::Scripts::Managers {

class RunPart : public engine::Component {
 public:
  // Back to where a run starts: a spawner's timers and distances, the controller's position.
  virtual void ResetForRun() = 0;
};

}  // namespace QuarnelEngine::Scripts::Managers
