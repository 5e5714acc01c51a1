#pragma once
// Hands the touch clipper the depth of the current wall's face as the main camera sees it: the
// clipper turns a touch into a world point at that distance in front of the camera, so the cut
// lands where the finger is on the face even though the camera looks slightly down.
#include "engine/core/component.h"

class ClipperDepth : public engine::Component {
 protected:
  // Before the clipper's own frame step, which reads the depth.
  void OnFrame() override;
};
