#pragma once
// The built-in player. It plays only through the scripted input, as a finger would: it taps the
// buttons of the current state's panel on their screen rectangles, and once a wall's pose has
// frozen it drags along the frozen silhouette on the wall's face, within the wall's dig budget.
// In lose mode it starts runs and digs nothing.
#include "app/options.h"
#include "engine/core/object.h"

namespace engine {
class Scene;
class ScriptedInput;
}  // namespace engine
class DestructibleTrunk;

namespace app {

class Autoplayer {
 public:
  Autoplayer(Autoplay mode, engine::ScriptedInput& input) : mode_(mode), input_(input) {}
  // Before each frame: queues the gesture the scene calls for, unless one is still being played.
  void BeforeFrame(engine::Scene& scene);

 private:
  Autoplay mode_;
  engine::ScriptedInput& input_;
};

}  // namespace app
