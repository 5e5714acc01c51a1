#pragma once
// The built-in player. It plays only through the scripted input, as a finger would: it taps the
// buttons of the current state's panel on their screen rectangles, and once a wall's pose has
// frozen it drags along the frozen silhouette on the wall's face (one stroke per limb), within the
// wall's dig budget; where a sensor of the pose still touches the wall afterwards, it digs there
// once more. In lose mode it starts runs and digs nothing.
#include <string>

#include "app/options.h"

namespace engine {
class Scene;
class ScriptedInput;
namespace ui {
class Button;
}
}  // namespace engine

namespace app {

class Autoplayer {
 public:
  Autoplayer(Autoplay mode, engine::ScriptedInput& input) : mode_(mode), input_(input) {}
  // Before each frame: the next step of the gesture being played, or a new one if the scene calls
  // for it.
  void BeforeFrame(engine::Scene& scene);

 private:
  void Tap(const engine::ui::Button* button);

  Autoplay mode_;
  engine::ScriptedInput& input_;
  std::string state_;
  int framesInState_ = 0;
};

}  // namespace app
