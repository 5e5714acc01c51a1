#pragma once
// Chooses the run's dance, freezes the three figures (shadow, bump, visible) in their pose when a
// wall is placed, lets them dance on after a pass, and returns them to idle when the run stops.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routines/routine.h"

namespace engine {
class Animator;
}

class AnimationsManager : public engine::Component {
 public:
  int DanceNumber = 0;
  engine::Ref<engine::Animator> ShadowCharacterAnimator;
  engine::Ref<engine::Animator> BumpCharacterAnimator;
  engine::Ref<engine::Animator> RagdollAnimator;
  std::vector<std::string> _danceList;

  // Levels 1 to 8 dance the list in order; from level 9 on a dance is drawn from all ten.
  void SetDance();
  // 1.5 s after it starts, the three figures hold their pose; nothing when a limb has already
  // entered the wall (RigTriggerCount not 0).
  engine::Routine StopDance();
  void ResumeAnimation();
  void ResetDance();
  // The figures hold their pose (the bump figure's animator stands still).
  bool IsFrozen() const;

 protected:
  void OnCreate() override;

 private:
  void SetSpeeds(float speed) const;
};
