/*
 * Works out whether an object is active from its whole parent chain and hands new components to
 * the scene. The answer is cached under a global revision, which SetActive and reparenting raise.
 */
#include "engine/core/scene_object.h"

#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(std::make_unique<Transform>(*this)) {}

SceneObject::SceneObject(const SceneObject& other)
    : Object(other),
      scene_(other.scene_),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      active_(other.active_),
      persistent_(other.persistent_),
      transform_(std::make_unique<Transform>(*other.transform_)) {
  // Transform's copy constructor leaves the owner null.
  transform_->owner_ = this;
}

SceneObject::~SceneObject() = default;

bool SceneObject::IsTemplate() const {
  const Transform* t = transform_.get();
  while (t->GetParent()) t = t->GetParent();
  return t->GetSceneObject().templateRoot_;
}

bool SceneObject::ComputeActiveInHierarchy() const {
  const Transform* parent = transform_->GetParent();
  // Parents answer from their own caches, so the recursion ends at the first one up to date.
  activeInHierarchy_ = active_ && (parent ? parent->GetSceneObject().IsActiveInHierarchy() : !templateRoot_);
  activeRevision_ = hierarchyRevision_;
  return activeInHierarchy_;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  // Under an inactive parent both answers are false, and the scene is not told.
  const bool was = IsActiveInHierarchy();
  active_ = active;
  HierarchyChanged();
  const bool now = IsActiveInHierarchy();
  if (was != now) scene_->OnActiveChanged(*this, now);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  // The move below empties the pointer, so the reference is taken first.
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(c);
}

}  // namespace engine
