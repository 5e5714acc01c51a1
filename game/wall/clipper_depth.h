#pragma once
// Hands the touch clipper how far ahead of the main camera the current wall's face stands: the
// clipper meets a touch's view ray with that plane, so the cut lands where the finger is on the face
// even though the camera looks slightly down and the clipper object is not at the face.
#include "engine/core/component.h"
#include "engine/core/object.h"

class RuntimeCircleClipper;

class ClipperDepth : public engine::Component {
 protected:
  // Before the clipper's own frame step, which reads the depth.
  void OnFrame() override;

 private:
  engine::Ref<RuntimeCircleClipper> clipper_;  // the one on this object, looked up while there is none
};
