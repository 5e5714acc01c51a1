// The component's routines and timed calls, declared with the component in core and served here,
// by the scheduler and the timed calls of the running engine.
#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/routines/timed_calls.h"

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle.IsOwnedBy(*this)) RoutineScheduler::Current().Stop(handle);
}

void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(*this); }

void Component::Schedule(std::string name, float delaySeconds, std::function<void()> call) {
  TimedCalls::Current().Schedule(*this, std::move(name), delaySeconds, -1.0f, std::move(call));
}

void Component::ScheduleRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> call) {
  TimedCalls::Current().Schedule(*this, std::move(name), delaySeconds, intervalSeconds, std::move(call));
}

void Component::CancelScheduled(std::string_view name) { TimedCalls::Current().Cancel(*this, name); }

void Component::CancelAllScheduled() { TimedCalls::Current().CancelAll(*this); }

bool Component::IsScheduled(std::string_view name) const { return TimedCalls::Current().IsScheduled(*this, name); }

}  // namespace engine
