#pragma once
// An erase bar that can be refreshed from a UI event.
#include "engine/core/component.h"
#include "engine/ui/image.h"

class EraseBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _eraseBar;

  // Fill = dig points on the current wall / the dig budget.
  void FillBar();
};
