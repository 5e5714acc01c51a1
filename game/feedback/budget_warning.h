#pragma once
// Warns before the dig budget runs out: once the erase bar's fill reaches warningShare it turns
// from its own colour to a throbbing warning colour, and a double beep sounds, once each time the
// fill crosses the mark (a new wall's bar starts below it again).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace QuarnelEngine::Scripts::Managers {
struct Sound;
}

class BudgetWarning : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> bar;
  engine::Color normalColor{0.98f, 0.55f, 0.2f, 1};
  engine::Color warningColor{0.95f, 0.1f, 0.1f, 1};
  // Share of the budget spent at which the warning starts.
  float warningShare = 0.75f;
  std::shared_ptr<QuarnelEngine::Scripts::Managers::Sound> sound;

  bool IsWarning() const { return warning_; }

 protected:
  void OnAfterUpdate() override;

 private:
  bool warning_ = false;
};
