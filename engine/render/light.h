#pragma once
// The directional light: it shines along its transform's forward axis.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Light : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  // Added to every lit surface, so faces turned away from the light are not black.
  Color ambient{0.35f, 0.35f, 0.4f, 1};

  // The first active, enabled light.
  static Light* Main();
  Vec3 Direction() const;
};

}  // namespace engine
