#pragma once
// Put on a screen panel that must not have the world's 3D labels (the multiplier walls' numbers,
// the score planes') showing through it: while the panel is shown, those labels are off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text3D;
}

class WorldLabelsHidden : public engine::Component {
 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  // The labels this panel turned off, to turn on again as it goes.
  std::vector<engine::Ref<engine::ui::Text3D>> hidden_;
};
