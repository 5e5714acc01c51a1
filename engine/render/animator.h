#pragma once
// Plays named states (keyframed clips) on a transform hierarchy; triggers move between states.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Jumps to the state at once.
  void Play(std::string_view stateName);
  const std::string& CurrentState() const { return state_; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

 private:
  std::string state_;
  std::string lastTrigger_;
  float speed_ = 1;
};

}  // namespace engine
