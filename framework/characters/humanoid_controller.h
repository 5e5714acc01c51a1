#pragma once
// Fires the triggers of the character model's animator (run, idle, push, jump, spin, dance,
// death) and remembers whether the character is pushing or dying. While dying, running, idling
// and pushing are ignored.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace QuarnelEngine::Scripts::Characters {

class HumanoidController : public engine::Component {
 public:
  // The model's animator; its object's parent is the model holder that the controller re-attaches.
  engine::Ref<engine::Animator> CharacterAnimator;
  bool _pushing = false;
  bool _dying = false;

  void Run();
  void Idle();
  void Push();
  void Jump();
  void Spin();
  void Dance();
  void StopDying() { _dying = false; }
  void Die();

 private:
  void Fire(const char* trigger) const;
};

}  // namespace QuarnelEngine::Scripts::Characters
