#pragma once
// Names the two ways the dig brush blends into the dissolve texture.
#include "engine/core/component.h"

class DigRender : public engine::Component {
 public:
  enum class BlendType {
    Add = 0,
    Sub = 1,
  };
};
