#pragma once
// Plays named states (keyframed clips) on a transform hierarchy; triggers move between states.
//
// A trigger stays set until a transition uses it. Each frame the first transition that leaves the
// current state (or any state) and whose trigger is set, or, for a transition without a trigger,
// whose exit time the state has reached, starts; the pose then cross-fades into the new state over
// the transition's duration. Time runs at the animator's speed times the state's speed: speed 0
// holds the pose. A disabled animator leaves the hierarchy as it is.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/animation_clip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state poses nothing
  float speed = 1;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::string trigger;    // empty: leave at exitTime
  float exitTime = 1;     // fraction of the clip's length, for transitions without a trigger
  float duration = 0.2f;  // seconds of cross-fade
};

struct AnimatorController {
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* Find(std::string_view name) const;
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const { return triggers_.contains(name); }
  // Jumps to the state at once, from its start.
  void Play(std::string_view stateName);
  const std::string& CurrentState() const { return state_; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool IsInTransition() const { return fadeDuration_ > 0 && fade_ < fadeDuration_; }

  // Advances by dt seconds and poses the hierarchy; the frame handler calls it with the frame time.
  void Advance(float dt);

 protected:
  void OnFrame() override;

 private:
  void Enter(const std::string& state, float fadeDuration);
  const AnimatorTransition* NextTransition() const;
  struct LocalPose {
    Quat rotation;
    Vec3 scale, position;
  };
  void Pose(const AnimatorState& current, const AnimatorState* previous);
  // Where a joint starts from while the previous state fades out.
  LocalPose FadeStart(const Transform& joint, const JointTrack& track, const AnimatorState& previous) const;
  Transform* Joint(std::size_t track);

  std::string state_;
  float time_ = 0;
  std::string previous_;
  float previousTime_ = 0;
  float fade_ = 0;
  float fadeDuration_ = 0;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, Ref<Transform>> joints_;
  // The joints_ entries of the tracks of the clip posed last, by track: a pose then looks up no path.
  std::shared_ptr<const AnimationClip> posedClip_;
  std::vector<Ref<Transform>> trackJoints_;
  // That clip's last sample: a frozen pose (speed 0) is posed from it again, frame after frame.
  AnimationClip::Sample sample_;
  float sampleTime_ = 0;
  std::uint64_t sampleRevision_ = 0;
  bool sampled_ = false;
  float speed_ = 1;
};

}  // namespace engine
