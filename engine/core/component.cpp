/*
 * Turns changes in a component's enabled or active state into alternating OnActivate and
 * OnDeactivate calls, with activeNotified_ remembering which came last.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace engine {

Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      handledPasses_(other.handledPasses_),
      handledEvents_(other.handledEvents_),
      cloner_(other.cloner_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::GetName() const { return owner_->GetName(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (created_) RefreshActivation();
}

void Component::RefreshActivation() {
  const bool want = created_ && IsActiveAndEnabled();
  if (want == activeNotified_) return;
  // Recorded before the handler runs, so a handler that calls SetEnabled re-enters here with the
  // state up to date.
  activeNotified_ = want;
  if (want)
    OnActivate();
  else
    OnDeactivate();
}

}  // namespace engine
