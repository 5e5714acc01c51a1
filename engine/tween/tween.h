#pragma once
// A tween: a value driven from its start (taken on the tween's first update) to an end over a
// duration, through an ease, with optional loops, delay and a completion callback.
// `Tween` is a cheap handle; an empty or finished handle is safe to use. A callback always comes with
// its owner (the component that set it, or what it touches): the tween is bound to the owner and
// stops without calling back once the owner is gone.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

struct TweenCore {
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  // Stops silently once the target or the owner is gone.
  std::shared_ptr<Life> target;
  bool hasTarget = false;
  std::shared_ptr<Life> owner;
  bool hasOwner = false;
  std::function<void()> onStart;           // captures the start value
  std::function<void(float)> apply;        // eased progress
  std::function<void()> onComplete;

  struct Child {
    float at;
    std::shared_ptr<TweenCore> tween;
  };
  bool isSequence = false;
  std::vector<Child> children;
  float lastPlacement = 0;  // where the last appended child started (for joins)

  float elapsed = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool inSequence = false;
  bool paused = false;

  float TotalDuration() const;  // delay + duration x loops (one loop when infinite)
  bool Orphaned() const { return Gone(hasTarget, target) || Gone(hasOwner, owner); }
  static bool Gone(bool bound, const std::shared_ptr<Life>& life) { return bound && (!life || !life->target); }
  // Shows the state at `time` (since the tween began, delay included); fires completions reached.
  void Render(float time);
};

}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // Binds the tween to `owner`.
  Tween& OnComplete(const Object& owner, std::function<void()> callback);
  Tween& Pause();
  Tween& Play();

  // Stops the tween; with complete, it first jumps to its end and fires its completion.
  void Kill(bool complete = false);
  // Not yet completed and not killed.
  bool IsActive() const;
  bool IsComplete() const;
  float Duration() const { return core_ ? core_->duration : 0; }
  explicit operator bool() const { return core_ != nullptr; }
  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, itself a tween.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  // At the end of what is there.
  Sequence& Append(const Tween& tween);
  // At the same time as the last appended or joined tween.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // The callback is skipped once `owner` is gone.
  Sequence& AppendCallback(const Object& owner, std::function<void()> callback);
  Sequence& InsertCallback(float at, const Object& owner, std::function<void()> callback);

 private:
  void Place(float at, const Tween& tween);
};

}  // namespace engine
