#pragma once
// The built-in player. It plays only through the scripted input, as a finger would: it taps the
// buttons of the current state's panel on their screen rectangles, and once a wall's pose has
// frozen it drags along the frozen silhouette on the wall's face (one stroke per limb), within the
// wall's dig budget; where a sensor of the pose still touches the wall afterwards, it digs there
// once more. In lose mode it starts runs and digs nothing; in rough mode a RoughHand digs, in
// screen pixels seen through the camera as the pose freezes.
#include <cstdint>
#include <deque>
#include <string>

#include "app/options.h"
#include "app/rough_hand.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Scene;
class ScriptedInput;
namespace ui {
class Button;
}
}  // namespace engine
class DestructibleTrunk;

namespace app {

class Autoplayer {
 public:
  Autoplayer(Autoplay mode, engine::ScriptedInput& input, std::uint64_t seed = 0);
  // Before each frame: the next step of the gesture being played, or a new one if the scene calls
  // for it.
  void BeforeFrame(engine::Scene& scene);

 private:
  // A point of a drag on the current wall's face (world x, y) or on the screen, the lift of the
  // finger, or a frame of doing nothing.
  struct Step {
    engine::Vec2 point{0};
    bool down = false;
    bool up = false;
    bool onScreen = false;
    bool wait = false;
  };

  void Tap(const engine::ui::Button* button);
  // Plans the strokes along the frozen pose, trimmed to the dig points the wall has left.
  void PlanDig(engine::Scene& scene, DestructibleTrunk& wall);
  // Small circles round the sensors the hole does not yet clear.
  void PlanTouchUps(engine::Scene& scene);
  // The rough hand's strokes along the frozen pose and its touch-ups, seen on the screen now.
  void PlanRoughDig(engine::Scene& scene, DestructibleTrunk& wall);
  void PlanRoughTouchUps(engine::Scene& scene, DestructibleTrunk& wall);
  void Append(const std::vector<FingerStep>& steps);
  void PlayStep(DestructibleTrunk& wall);

  Autoplay mode_;
  engine::ScriptedInput& input_;
  std::string state_;
  int framesInState_ = 0;
  engine::Ref<DestructibleTrunk> wall_;
  int wallFrames_ = 0;
  int touchUps_ = 0;
  // Rough mode: frames to look at the wall before the next touch-up.
  int lookFrames_ = 0;
  std::deque<Step> plan_;
  RoughHand hand_;
};

}  // namespace app
