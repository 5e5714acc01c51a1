#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   engine::Routine Wall::Swing() {
//     co_await engine::Seconds(0.75f);
//     ...
//   }
//   StartRoutine(Swing());   // runs at once up to the first co_await
//
// A routine ends when its component's object is deactivated or destroyed, or when stopped.
//
// Safe forms, and the only ones that compile: a member function of a component (its `this` lives
// as long as the routine may run), a free function whose first parameter is a component, and a
// free function without parameters. A lambda coroutine does not compile: its captures live in the
// lambda, which is gone at the end of the statement that starts the routine. Parameters are copied
// into the routine; pass values, not references to locals.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/running_instance.h"
#include "engine/tween/tween.h"

namespace engine {

class Component;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Tween };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  Tween tween;
};

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // A coroutine's promise is handed the coroutine's parameters, `*this` first for a member.
    template <class Self, class... Args>
    explicit promise_type(Self& /*self*/, Args&... /*args*/) {
      static_assert(std::derived_from<std::remove_cvref_t<Self>, Component>,
                    "a routine is a member function of a component (or a free function whose first parameter is "
                    "one): a lambda's captures are gone once the statement that starts it ends");
    }
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // game code throws nothing
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started routine and the component that owns it; stopping a finished one does
// nothing, and so does stopping it through another component (a clone holds its source's handles).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::uint64_t id, const Component& owner) : id_(id), owner_(&owner) {}
  std::uint64_t Id() const { return id_; }
  bool IsOwnedBy(const Component& component) const { return owner_ == &component; }
  explicit operator bool() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
  const Component* owner_ = nullptr;  // compared, never followed
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
struct TweenAwaiter {
  Tween tween;
  bool await_ready() const noexcept { return !tween.IsActive(); }
  void await_suspend(Routine::Handle h) { h.promise().wait = {WaitKind::Tween, 0, tween}; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for that many seconds of game time (at least until the next frame).
detail::WaitAwaiter Seconds(float seconds);
// Waits until the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Waits until this frame has been rendered.
detail::WaitAwaiter EndOfFrame();
// Waits until the tween has completed or was killed.
detail::TweenAwaiter Completion(const Tween& tween);

class RoutineScheduler : public RunningInstance<RoutineScheduler> {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& owner);
  bool IsRunning(const RoutineHandle& handle) const;
  std::size_t Count() const;

  void ResumeFrameWaits(std::uint64_t frame, double now);
  void ResumeEndOfFrame();

 private:
  struct Entry;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t endOfFrameEpoch_ = 0;
};

}  // namespace engine
