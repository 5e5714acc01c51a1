/*
 * Turns movement states into animator triggers, with two flags that suppress repeated or late
 * ones; a missing animator is tolerated.
 */
#include "framework/characters/humanoid_controller.h"

#include "engine/render/animator.h"

namespace QuarnelEngine::Scripts::Characters {

void HumanoidController::Fire(const char* trigger) const {
  if (CharacterAnimator) CharacterAnimator->SetTrigger(trigger);
}

void HumanoidController::Run() {
  if (_dying) return;
  _pushing = false;
  Fire("Running");
}

void HumanoidController::Idle() {
  if (_dying) return;
  Fire("DynIdle");
}

void HumanoidController::Push() {
  if (_dying) return;
  // Touching one cube after another fires the trigger once; Run or Die clears the flag and allows
  // it again.
  if (CharacterAnimator && !_pushing) Fire("JogBox");
  _pushing = true;
}

void HumanoidController::Jump() { Fire("Jumping"); }
void HumanoidController::Spin() { Fire("Spin"); }
void HumanoidController::Dance() { Fire("WaveDance"); }

void HumanoidController::Die() {
  _pushing = false;
  _dying = true;
  Fire("Death");
}

}  // namespace QuarnelEngine::Scripts::Characters
