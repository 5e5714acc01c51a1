#pragma once
// Lets the finger dig only while a run is in progress. The last wall stays in view behind the end
// screens, and the touch clipper works on its own every frame: without this a drag on the game-over
// or win screen would still cut that wall and show the erase bar, filling, over the panel.
#include "engine/core/component.h"
#include "engine/core/object.h"

class RuntimeCircleClipper;

class DigWhileRunning : public engine::Component {
 protected:
  // Placed before the clipper on its object, so the clipper is switched before its own frame step.
  void OnFrame() override;

 private:
  engine::Ref<RuntimeCircleClipper> clipper_;  // the one on this object, looked up while there is none
};
