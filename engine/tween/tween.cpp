/*
 * Turns elapsed time into eased progress for a tween's apply function or, in a sequence, into a
 * place on the timeline from which its children are rendered in turn. Tween and Sequence handles
 * share one TweenCore, so a setter called on one copy shows in the others, and on an empty handle
 * it does nothing. Once Place has marked a tween inSequence, its time comes from the sequence and
 * no longer from TweenManager.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace detail {

float TweenCore::TotalDuration() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : std::max(loops, 1)); }

void TweenCore::Render(float time) {
  // Once started, a time before the delay still renders, clamped to 0: a sequence that loops back
  // over a child thus shows the child's start value again.
  if (time < delay && !started) return;
  const float t = std::max(0.0f, time - delay);
  if (!started) {
    started = true;
    if (onStart) onStart();
  }
  const int loopCount = loops < 0 ? 1 << 30 : std::max(loops, 1);
  float local = duration;
  int loop = 0;
  if (duration > 0) {
    // The cap keeps the final moment inside the last loop: with duration 2, loops 3 and t = 6,
    // floor gives 3, the cap gives 2 and local is 2, so progress ends at 1 and not at 0.
    loop = std::min(static_cast<int>(std::floor(t / duration)), loopCount - 1);
    local = std::min(t - static_cast<float>(loop) * duration, duration);
  }
  if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
  const float progress = duration > 0 ? local / duration : 1.0f;

  if (!isSequence) {
    if (apply) apply(Evaluate(ease, progress));
    return;
  }
  const float at = duration * Evaluate(ease, progress);
  for (auto& child : children) {
    TweenCore& c = *child.tween;
    if (c.killed) continue;
    // As on its own: a child stops silently with its target or its owner.
    if (c.Orphaned()) {
      c.killed = true;
      continue;
    }
    // A child not reached yet stays untouched, so its onStart reads the value left by the children
    // before it.
    if (at < child.at && !c.started) continue;
    const float total = c.TotalDuration();
    const float childTime = std::clamp(at - child.at, 0.0f, total);
    c.elapsed = childTime;
    c.Render(childTime);
    // completed stays set, so a child's callback runs once even if the sequence loops past it
    // again.
    if (!c.completed && childTime >= total) {
      c.completed = true;
      if (c.onComplete) c.onComplete();
    }
  }
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops == 0 ? 1 : loops;
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::OnComplete(const Object& owner, std::function<void()> callback) {
  if (core_) {
    core_->owner = owner.Life();
    core_->hasOwner = true;
    core_->onComplete = std::move(callback);
  }
  return *this;
}

Tween& Tween::Pause() {
  if (core_) core_->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (core_) core_->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete && !core_->Orphaned()) {
    core_->elapsed = core_->TotalDuration();
    core_->Render(core_->elapsed);
    // Set before the callback, so that a Kill made from inside it returns at once.
    core_->completed = true;
    if (core_->onComplete) core_->onComplete();
  }
  core_->killed = true;
}

bool Tween::IsActive() const { return core_ && !core_->completed && !core_->killed; }
bool Tween::IsComplete() const { return core_ && core_->completed; }

void Sequence::Place(float at, const Tween& tween) {
  if (!core_ || !tween.Core()) return;
  auto child = tween.Core();
  if (child->inSequence || child->started) {
    Log::Error("A tween can join one sequence, before it has started");
    return;
  }
  if (child->loops < 0) child->loops = 1;  // an endless child would never let the sequence end
  child->inSequence = true;
  core_->children.push_back({at, child});
  core_->lastPlacement = at;
  // The child's length is taken here; a later SetDelay or SetLoops on it does not stretch the
  // sequence.
  core_->duration = std::max(core_->duration, at + child->TotalDuration());
}

Sequence& Sequence::Append(const Tween& tween) {
  Place(core_ ? core_->duration : 0, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  Place(core_ ? core_->lastPlacement : 0, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  // Put back below, so that a later Join lines up with the last appended tween and not with this
  // one.
  const float last = core_ ? core_->lastPlacement : 0;
  Place(at, tween);
  if (core_) core_->lastPlacement = last;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) core_->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(const Object& owner, std::function<void()> callback) {
  return InsertCallback(core_ ? core_->duration : 0, owner, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, const Object& owner, std::function<void()> callback) {
  // A tween of zero length, complete as soon as the timeline reaches `at`.
  Tween marker = TweenManager::Current().Add(std::make_shared<detail::TweenCore>());
  marker.OnComplete(owner, std::move(callback));
  const float last = core_ ? core_->lastPlacement : 0;
  Place(at, marker);
  if (core_) core_->lastPlacement = last;
  return *this;
}

}  // namespace engine
