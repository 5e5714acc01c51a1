#pragma once
// Makes a wall's face show the shadow figure's silhouette. The face object is created by the wall
// itself when it is built, so the receiver is added on the first frame, once the face exists.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

class WallFaceShadow : public engine::Component {
 public:
  engine::Color color{0, 0, 0, 0.9f};
  // Layers whose renderers cast onto the face.
  std::uint32_t casterLayerMask = 0;

 protected:
  void OnFirstFrame() override;
};
