#pragma once
// Advances the running tweens once a frame.
#include <memory>
#include <vector>

#include "engine/core/running_instance.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager : public RunningInstance<TweenManager> {
 public:
  Tween Add(std::shared_ptr<detail::TweenCore> core);
  void Update(float deltaTime);
  // Kills every tween whose target is `target`.
  void KillAll(const Object& target, bool complete = false);
  std::size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
