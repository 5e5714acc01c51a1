#pragma once
// The steps of a run's start and stop that belong to the game built on the framework: its level,
// its figures, its dig bar. The game puts one of these next to the game manager, which calls them
// in its fixed order; without one, those steps are skipped.
#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

namespace QuarnelEngine::Scripts::Managers {

class RunSteps : public engine::Component {
 public:
  // Prepares the level of a run: its pieces, the run's coins, the pools, the dig budget.
  virtual void ResetLevel() = 0;
  // Returns every pooled object.
  virtual void FreePools() = 0;
  // Starts the run's dance on the figures, and returns them to idle.
  virtual void SetDance() = 0;
  virtual void ResetDance() = 0;
  // Re-attaches the player character's model and hides its confetti.
  virtual void ResetCharacter() = 0;
  // Animation drives the visible character again.
  virtual void TurnOffRagdoll() = 0;
  virtual void HideEraseBar() = 0;
  // The player character's scene object, or null when there is none.
  virtual engine::SceneObject* PlayerCharacterObject() const = 0;
};

}  // namespace QuarnelEngine::Scripts::Managers
