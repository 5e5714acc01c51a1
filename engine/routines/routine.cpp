/*
 * Runs coroutines on behalf of components. Start takes the coroutine out of its Routine and runs
 * it to its first suspension; the awaiter leaves the wait in the promise, and two passes, one for
 * end-of-frame waits and one for the others, read it to decide which routines go on. Stopped and
 * ended routines go through Finish, which destroys the coroutine, and Compact drops their entries
 * after a pass. Entries stay in start order, so routines due in the same pass resume in that
 * order.
 */
#include "engine/routines/routine.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

detail::WaitAwaiter Seconds(float seconds) {
  // The deadline is absolute and set when Seconds is called: at time 10, Seconds(0.75f) is due
  // from 10.75.
  return {{WaitKind::Seconds, Runtime::Current().GetClock().time + seconds, {}}};
}
detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
detail::TweenAwaiter Completion(const Tween& tween) { return {tween}; }

struct RoutineScheduler::Entry {
  std::uint64_t id;
  Routine::Handle handle;
  const Component* owner;
  Ref<Component> ownerRef;
  std::uint64_t suspendedFrame = 0;
  std::uint64_t suspendedEpoch = 0;
  bool running = false;
  bool finished = false;
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e && !e->finished) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // On this early return the Routine parameter still owns the coroutine and destroys it unrun; the
  // empty handle tests false.
  if (!owner.GetSceneObject().IsActiveInHierarchy()) {
    Log::Error("A routine cannot start on \"" + owner.GetName() + "\": the object is inactive");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = routine.Release();
  entry->owner = &owner;
  entry->ownerRef = &owner;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  const RoutineHandle handle(e.id, owner);
  Resume(e);
  return handle;
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  // A routine that stopped itself was only marked finished; with running now false, Finish can
  // destroy it.
  if (e.finished || e.handle.done()) {
    Finish(e);
    return;
  }
  e.suspendedFrame = Runtime::Current().GetClock().frameCount;
  e.suspendedEpoch = endOfFrameEpoch_;
}

void RoutineScheduler::Finish(Entry& e) {
  // A routine stopped while it runs is destroyed once it has suspended (see Resume).
  if (e.running) {
    e.finished = true;
    return;
  }
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.finished = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  for (auto& e : entries_)
    if (e && e->id == handle.Id() && !e->finished) Finish(*e);
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e && e->owner == &owner && !e->finished) Finish(*e);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e && e->id == handle.Id() && !e->finished; });
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e && !e->finished; }));
}

void RoutineScheduler::ResumeFrameWaits(std::uint64_t frame, double now) {
  // Routines started by a resumed one land past count and wait for a later pass. Indexing survives
  // the vector growing, and e stays valid because each Entry has its own allocation.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished) continue;
    if (!e.ownerRef) {
      Finish(e);
      continue;
    }
    // A routine that suspended during this frame waits for a later one, even after Seconds(0).
    if (e.suspendedFrame >= frame) continue;
    const RoutineWait& w = e.handle.promise().wait;
    const bool due = (w.kind == WaitKind::Seconds && now >= w.until) || w.kind == WaitKind::NextFrame ||
                     w.kind == WaitKind::None || (w.kind == WaitKind::Tween && !w.tween.IsActive());
    if (due) Resume(e);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const std::uint64_t epoch = endOfFrameEpoch_++;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.handle.promise().wait.kind != WaitKind::EndOfFrame || e.suspendedEpoch > epoch) continue;
    if (!e.ownerRef) {
      Finish(e);
      continue;
    }
    Resume(e);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // A finished entry that is still running must stay, because Resume has yet to destroy its
  // coroutine.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

}  // namespace engine
