/*
 * Runs a state machine of animation clips on a transform hierarchy. Advance enters the default
 * state if none is set, takes at most one transition, moves the state clocks forward and writes
 * the current clip's pose to the joints, blended with the previous state during a fade. Play, the
 * default state and transitions all switch through Enter, which keeps the outgoing state's name
 * and time for that blend.
 */
#include "engine/render/animator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Of states with the same name the first wins. The pointer refers into the controller's own list,
// so changing that list can invalidate it.
const AnimatorState* AnimatorController::Find(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::Play(std::string_view stateName) {
  if (controller && !controller->Find(stateName)) Log::Warning("Animator has no state named " + std::string(stateName));
  // An unknown name is entered all the same; Advance then finds no state for it and leaves the
  // joints as they are. Without a controller the name is kept unchecked, and it takes precedence
  // over a default state set later.
  Enter(std::string(stateName), 0);
}

// The old state and time must be saved before they are overwritten. Entering the state that is
// already playing restarts it from 0.
void Animator::Enter(const std::string& state, float fadeDuration) {
  previous_ = state_;
  previousTime_ = time_;
  state_ = state;
  time_ = 0;
  fade_ = 0;
  // The first state has nothing to blend from, so its fade is dropped.
  fadeDuration_ = previous_.empty() ? 0 : fadeDuration;
}

// The first match in list order wins. An empty from matches any state, but only for a transition
// with a trigger. Without a trigger, exitTime is a fraction of the clip's length: 0.75 of a 2
// second clip fires once time_ reaches 1.5. As time_ is not wrapped, an exitTime of 2 waits for
// two full lengths.
const AnimatorTransition* Animator::NextTransition() const {
  const AnimatorState* current = controller->Find(state_);
  for (const AnimatorTransition& t : controller->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    if (!t.trigger.empty()) {
      if (triggers_.contains(t.trigger)) return &t;
    } else if (!t.from.empty() && current && current->clip && time_ >= t.exitTime * current->clip->length) {
      return &t;
    }
  }
  return nullptr;
}

void Animator::OnFrame() { Advance(Time::DeltaTime()); }

void Animator::Advance(float dt) {
  if (!controller) return;
  if (state_.empty() && !controller->defaultState.empty()) Enter(controller->defaultState, 0);
  if (const AnimatorTransition* t = NextTransition()) {
    // The trigger that fired is used up here; one that matched no transition stays set for a later
    // frame or until ResetTrigger.
    if (!t->trigger.empty()) triggers_.erase(triggers_.find(t->trigger));
    Enter(t->to, t->duration);
  }
  // Looked up after the transition, so a state entered in this call already advances by dt and is
  // posed in the same frame.
  const AnimatorState* current = controller->Find(state_);
  const AnimatorState* previous = controller->Find(previous_);
  time_ += dt * speed_ * (current ? current->speed : 1);
  previousTime_ += dt * speed_ * (previous ? previous->speed : 1);
  // The fade follows the animator's speed but not the state's: a state at speed 0.5 plays its clip
  // slower, yet blends in just as fast.
  fade_ += dt * speed_;
  if (current && current->clip) Pose(*current, IsInTransition() ? previous : nullptr);
}

// Relies on Pose having set posedClip_ and sized trackJoints_. Joints are cached by track for the
// current clip and by path across clips, so switching clips does not search the hierarchy again. A
// path that is not found is searched for again at the next pose.
Transform* Animator::Joint(std::size_t track) {
  const std::string& path = posedClip_->tracks[track].path;
  if (path.empty()) return &GetTransform();
  Ref<Transform>& joint = trackJoints_[track];
  if (!joint) {
    Ref<Transform>& byPath = joints_[path];
    if (!byPath) byPath = GetTransform().Find(path);
    joint = byPath;
  }
  return joint.Get();
}

void Animator::Pose(const AnimatorState& current, const AnimatorState* previous) {
  const AnimationClip& clip = *current.clip;
  // The per-track cache is indexed like the clip's tracks, so another clip or an added track makes
  // it stale.
  if (posedClip_ != current.clip || trackJoints_.size() != clip.tracks.size()) {
    posedClip_ = current.clip;
    trackJoints_.clear();
    trackJoints_.resize(clip.tracks.size());
    sampled_ = false;
  }
  const float t = clip.ClipTime(time_);
  // A clip held at its end keeps the same clip time, so its last sample is reused until a key is
  // added.
  if (!sampled_ || sampleTime_ != t || sampleRevision_ != clip.Revision()) {
    clip.SampleAll(t, sample_);
    sampleTime_ = t;
    sampleRevision_ = clip.Revision();
    sampled_ = true;
  }
  // After 0.1 s of a 0.4 s fade the weight is 0.25, a quarter of the way to the new pose.
  const float weight = previous ? fade_ / fadeDuration_ : 1;
  const bool fading = weight < 1;
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const JointTrack& track = clip.tracks[i];
    Transform* joint = Joint(i);
    if (!joint) continue;
    const LocalPose from = fading ? FadeStart(*joint, track, *previous) : LocalPose{};
    // Kinds without keys are not written, so the sample's default values do not overwrite the
    // joint's own.
    if (!track.rotations.empty())
      joint->SetLocalRotation(fading ? glm::slerp(from.rotation, sample_.rotations[i], weight) : sample_.rotations[i]);
    if (!track.scales.empty()) joint->SetLocalScale(fading ? glm::mix(from.scale, sample_.scales[i], weight) : sample_.scales[i]);
    if (!track.positions.empty())
      joint->SetLocalPosition(fading ? glm::mix(from.position, sample_.positions[i], weight) : sample_.positions[i]);
  }
}

Animator::LocalPose Animator::FadeStart(const Transform& joint, const JointTrack& track, const AnimatorState& previous) const {
  // Joints the previous clip also moves start from its pose; others from where they stand.
  LocalPose from{joint.GetLocalRotation(), joint.GetLocalScale(), joint.GetLocalPosition()};
  if (!previous.clip) return from;
  // Advance keeps previousTime_ moving, so the old clip plays on while it fades out.
  const float pt = previous.clip->ClipTime(previousTime_);
  for (const JointTrack& old : previous.clip->tracks) {
    // Matched by path, since the two clips may list their joints in a different order.
    if (old.path != track.path) continue;
    if (!old.rotations.empty()) from.rotation = AnimationClip::SampleRotation(old, pt);
    if (!old.scales.empty()) from.scale = AnimationClip::SampleScale(old, pt);
    if (!old.positions.empty()) from.position = AnimationClip::SamplePosition(old, pt);
  }
  return from;
}

}  // namespace engine
