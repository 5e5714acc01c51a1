#include "engine/render/animator.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) { lastTrigger_ = name; }
void Animator::ResetTrigger(std::string_view name) {
  if (lastTrigger_ == name) lastTrigger_.clear();
}
void Animator::Play(std::string_view stateName) { state_ = stateName; }

}  // namespace engine
