/*
 * Keeps named callbacks with their due times and runs them from RunDue. Cancelling only marks an
 * entry, and erasing waits until the end of RunDue, so a callback can cancel calls without
 * removing entries under the loop.
 */
#include "engine/routines/timed_calls.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace engine {

void TimedCalls::Schedule(const Component& owner, std::string name, float delay, float interval, std::function<void()> call) {
  const double now = Runtime::Current().GetClock().time;
  entries_.push_back({&owner, Ref<Component>(const_cast<Component*>(&owner)), std::move(name), now + std::max(0.0f, delay),
                      interval, std::move(call), nextOrder_++});
}

void TimedCalls::Cancel(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void TimedCalls::CancelAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.cancelled = true;
}

bool TimedCalls::IsScheduled(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == &owner && e.name == name && !e.cancelled && e.ownerRef; });
}

void TimedCalls::RunDue(double now) {
  // Collect what is due first: calls scheduled while running wait for a later frame.
  std::vector<std::uint64_t> due;
  for (const auto& e : entries_)
    if (!e.cancelled && e.ownerRef && e.due <= now) due.push_back(e.order);
  // Earlier due time first, then scheduling order: due 1.0 with order 7 runs before due 1.2 with
  // order 3.
  std::sort(due.begin(), due.end(), [this](std::uint64_t a, std::uint64_t b) {
    const auto find = [this](std::uint64_t o) { return std::find_if(entries_.begin(), entries_.end(), [o](const Entry& e) { return e.order == o; }); };
    const auto ea = find(a), eb = find(b);
    return ea->due != eb->due ? ea->due < eb->due : a < b;
  });
  for (std::uint64_t order : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [order](const Entry& e) { return e.order == order; });
    if (it == entries_.end() || it->cancelled || !it->ownerRef) continue;
    // Runs from a copy, since the callback may schedule more and make entries_ reallocate.
    std::function<void()> call = it->call;
    // A negative interval means once. A repeat counts from its old due time, not from now: due
    // 2.0, interval 0.5, run at 2.3, is next due at 2.5.
    if (it->interval < 0)
      it->cancelled = true;
    else
      it->due += std::max(it->interval, 1e-4f);
    call();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.ownerRef; });
}

}  // namespace engine
