#pragma once
// Shows the graphics interface and the operating system in the UI text on its own object.
#include "engine/core/component.h"

class ShowSystemInfo : public engine::Component {
 protected:
  void OnFirstFrame() override;
};
