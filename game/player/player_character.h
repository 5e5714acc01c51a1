#pragma once
// The visible character: turns its model between headings 0 and 180 degrees, shows the slam text
// after a bump, resets the model and the confetti for a new run.
#include "engine/core/object.h"
#include "engine/routines/routine.h"
#include "framework/characters/character.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
class RagdollController;

class PlayerCharacter : public QuarnelEngine::Scripts::Characters::Character {
 public:
  // Presentation switch: a longer win delay and no level progress bar.
  bool CpiTest = false;
  // The model holder: what Spin turns and ResetCharacter re-attaches.
  engine::Ref<engine::SceneObject> ZintarCharacter;
  engine::Ref<engine::SceneObject> Conffeti1;
  engine::Ref<engine::SceneObject> Conffeti2;
  engine::Ref<engine::SceneObject> _slamText;

  // start: face the walls (0, 0, 0); otherwise turn around (0, 180, 0), over 0.75 s.
  void Spin(bool start);
  // Shows the slam text for 2 s.
  void ShowSlamText();
  // The model back under this object (its rotation kept), the confetti off.
  void ResetCharacter();
  void Dance();
  // The ragdoll of the visible character, on this object's first child; nullptr without one.
  RagdollController* Ragdoll() const;
  engine::Routine EnableCollider(engine::Ref<engine::Collider> collider);
  engine::Routine DelayWinState();

 private:
  engine::Routine HideSlamText();
};
