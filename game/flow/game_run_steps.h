#pragma once
// The game's part of a run's start and stop, called by the game manager in its order.
#include "framework/managers/run_steps.h"

class GameRunSteps : public QuarnelEngine::Scripts::Managers::RunSteps {
 public:
  void ResetLevel() override;
  void FreePools() override;
  void SetDance() override;
  void ResetDance() override;
  void ResetCharacter() override;
  void TurnOffRagdoll() override;
  void HideEraseBar() override;
  engine::SceneObject* PlayerCharacterObject() const override;
};
