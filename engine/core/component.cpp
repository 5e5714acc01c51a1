#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/routines/routine.h"
#include "engine/routines/timed_calls.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), cloner_(other.cloner_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::GetName() const { return owner_->GetName(); }

bool Component::IsActiveAndEnabled() const {
  return owner_ && enabled_ && !destroying_ && !owner_->IsDestroying() && owner_->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (created_) RefreshActivation();
}

void Component::RefreshActivation() {
  const bool want = created_ && IsActiveAndEnabled();
  if (want == activeNotified_) return;
  activeNotified_ = want;
  if (want)
    OnActivate();
  else
    OnDeactivate();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

void Component::Schedule(std::string name, float delaySeconds, std::function<void()> call) {
  Engine::Current().Timers().Schedule(*this, std::move(name), delaySeconds, -1.0f, std::move(call));
}

void Component::ScheduleRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> call) {
  Engine::Current().Timers().Schedule(*this, std::move(name), delaySeconds, intervalSeconds, std::move(call));
}

void Component::CancelScheduled(std::string_view name) { Engine::Current().Timers().Cancel(*this, name); }

void Component::CancelAllScheduled() { Engine::Current().Timers().CancelAll(*this); }

bool Component::IsScheduled(std::string_view name) const { return Engine::Current().Timers().IsScheduled(*this, name); }

}  // namespace engine
