#pragma once
// Makes a counting number audible: each time the number shown in `text` rises, a tick plays, at most
// one every minGap seconds so that a fast count still ticks rather than buzzes.
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace QuarnelEngine::Scripts::Managers {
struct Sound;
}

class CountUpTicks : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  std::shared_ptr<QuarnelEngine::Scripts::Managers::Sound> sound;
  float minGap = 0.06f;

 protected:
  void OnActivate() override;
  void OnAfterUpdate() override;

 private:
  long long Shown() const;

  long long last_ = 0;
  float lastTick_ = -1;
};
