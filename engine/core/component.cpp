#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace engine {

Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), skippedPasses_(other.skippedPasses_), cloner_(other.cloner_) {}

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

void Component::SkipPass(Pass pass) {
  skippedPasses_ |= pass;
  if (owner_) owner_->GetScene().passesSkipped_ = true;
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

}  // namespace engine
