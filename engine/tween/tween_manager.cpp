/*
 * Moves the listed tweens forward by the frame's time, passing over paused ones, completes those
 * that reach their end, then drops the finished ones. Children of a sequence leave the list too:
 * the sequence's core holds and drives them.
 */
#include "engine/tween/tween_manager.h"

namespace engine {

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  tweens_.push_back(core);
  return Tween(std::move(core));
}

void TweenManager::Update(float deltaTime) {
  // Tweens made by callbacks during this pass start with the next one.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, since a callback may add a tween and make the vector reallocate.
    auto core = tweens_[i];
    if (core->killed || core->completed || core->inSequence || core->paused) continue;
    if (core->Orphaned()) {
      core->killed = true;
      continue;
    }
    core->elapsed += deltaTime;
    const bool finite = core->loops >= 0;
    const float total = core->TotalDuration();
    core->Render(finite ? std::min(core->elapsed, total) : core->elapsed);
    // Render may have run a callback that killed this tween; it must then not complete.
    if (finite && core->elapsed >= total && !core->killed) {
      core->completed = true;
      if (core->onComplete) core->onComplete();
    }
  }
  std::erase_if(tweens_, [](const auto& c) { return c->killed || c->completed || c->inSequence; });
}

namespace {

// The tween and, in a sequence, its children.
void KillDriving(const std::shared_ptr<detail::TweenCore>& core, const std::shared_ptr<detail::Life>& life, bool complete) {
  if (core->hasTarget && core->target == life) {
    Tween(core).Kill(complete);
    return;
  }
  // Only the matching child is killed; the sequence goes on with the rest.
  for (auto& child : core->children) KillDriving(child.tween, life, complete);
}

}  // namespace

void TweenManager::KillAll(const Object& target, bool complete) {
  for (auto& core : tweens_) KillDriving(core, target.Life(), complete);
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (const auto& core : tweens_)
    if (!core->killed && !core->completed && !core->inSequence) ++n;
  return n;
}

}  // namespace engine
