/*
 * Drives the animators of the three figures together, skipping those that are not set. OnCreate
 * fills the list from which SetDance picks one trigger for all of them. Freezing means playback
 * speed 0, which StopDance sets after a delay and ResumeAnimation or ResetDance sets back to 1.
 */
#include "game/player/animations_manager.h"

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/player/dance_clips.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

constexpr float kFreezeDelaySeconds = 1.5f;

void Fire(const engine::Ref<engine::Animator>& animator, const std::string& trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void SetSpeed(const engine::Ref<engine::Animator>& animator, float speed) {
  if (animator) animator->SetSpeed(speed);
}

}  // namespace

void AnimationsManager::OnCreate() { _danceList.assign(player::kDanceTriggers.begin(), player::kDanceTriggers.end()); }

void AnimationsManager::SetDance() {
  const int count = static_cast<int>(_danceList.size());
  if (count == 0) return;
  const int level = DataManager::Instance()->Level;
  // With ten dances, level 8 takes index 7, while level 9 fails the test (10 < 10) and draws at
  // random.
  const int index = level + 1 < count ? level - 1 : engine::Random::Range(0, count);
  // Level 0 gives index -1 and starts no dance.
  if (index < 0) return;
  const std::string& dance = _danceList[static_cast<std::size_t>(index)];
  Fire(ShadowCharacterAnimator, dance);
  Fire(BumpCharacterAnimator, dance);
  Fire(RagdollAnimator, dance);
}

engine::Routine AnimationsManager::StopDance() {
  // The count is read once, before the wait; a limb entering the wall later does not cancel the
  // freeze.
  if (GameManager::Instance()->RigTriggerCount != 0) co_return;
  co_await engine::Seconds(kFreezeDelaySeconds);
  SetSpeeds(0);
}

void AnimationsManager::SetSpeeds(float speed) const {
  SetSpeed(ShadowCharacterAnimator, speed);
  SetSpeed(BumpCharacterAnimator, speed);
  SetSpeed(RagdollAnimator, speed);
}

void AnimationsManager::ResumeAnimation() {
  SetSpeed(BumpCharacterAnimator, 1);
  SetSpeed(ShadowCharacterAnimator, 1);
  SetSpeed(RagdollAnimator, 1);
}

bool AnimationsManager::IsFrozen() const { return BumpCharacterAnimator && BumpCharacterAnimator->GetSpeed() == 0; }

void AnimationsManager::ResetDance() {
  // The speed comes first, so the figures are no longer held when the idle trigger arrives.
  SetSpeeds(1);
  const std::string idle(player::kIdleState);
  Fire(ShadowCharacterAnimator, idle);
  Fire(BumpCharacterAnimator, idle);
  Fire(RagdollAnimator, idle);
}
