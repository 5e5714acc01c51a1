#pragma once
// A named node of the scene: a transform, a list of components, a tag, a layer and an active flag.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// Instantiate clones a component through its copy constructor, so a component must have one; what
// the copy must not share with its source is re-created in OnCloned.
template <class T>
concept ClonableComponent = std::is_base_of_v<Component, T> && std::is_copy_constructible_v<T>;

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  // Copies name, tag, layer, active flag and persistence; components and children are cloned by the scene.
  SceneObject(const SceneObject& other);
  ~SceneObject() override;

  Scene& GetScene() const { return *scene_; }
  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Changes whenever any object is activated, deactivated or moved in the hierarchy: a reader that
  // saw the same value last time knows that no parent chain changed since.
  static std::uint64_t HierarchyRevision() { return hierarchyRevision_; }

  bool IsActiveSelf() const { return active_; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  // Part of a template: the root of its hierarchy was made by CreateTemplate. Membership follows
  // the root, so parenting an object under a template makes it (and its children) template parts.
  // Template parts live outside the running scene: never updated, found or given lifecycle handlers.
  bool IsTemplate() const;
  bool IsDestroying() const { return destroying_; }
  bool IsPersistent() const { return persistent_; }
  void SetPersistent(bool persistent) { persistent_ = persistent; }

  // Creates a component; its creation (and activation) handlers run at once when this object is
  // active in the running scene, otherwise when it first becomes active.
  template <ClonableComponent T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  friend class ObjectBuilder;
  friend class Transform;
  // An object was activated or deactivated, or moved in the hierarchy: every cached
  // IsActiveInHierarchy() is computed again when next asked.
  static void HierarchyChanged() { ++hierarchyRevision_; }
  bool ComputeActiveInHierarchy() const;
  // Its handlers run at once when this object is active in the running scene.
  template <ClonableComponent T>
  T* Attach(std::unique_ptr<T> component);
  void AttachComponent(std::unique_ptr<Component> component);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool templateRoot_ = false;
  bool persistent_ = false;
  bool destroying_ = false;
  inline static std::uint64_t hierarchyRevision_ = 1;
  mutable std::uint64_t activeRevision_ = 0;  // the revision activeInHierarchy_ holds for
  mutable bool activeInHierarchy_ = false;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Inline: every pass of the frame asks it of every component it calls.
inline bool SceneObject::IsActiveInHierarchy() const {
  return activeRevision_ == hierarchyRevision_ ? activeInHierarchy_ : ComputeActiveInHierarchy();
}

// Inline: the frame passes ask it of each component they call, physics of both sides of each event.
inline bool Component::IsActiveAndEnabled() const {
  return owner_ && enabled_ && !destroying_ && !owner_->IsDestroying() && owner_->IsActiveInHierarchy();
}

template <ClonableComponent T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  return Attach(std::make_unique<T>(std::forward<Args>(args)...));
}

template <ClonableComponent T>
T* SceneObject::Attach(std::unique_ptr<T> component) {
  T* raw = component.get();
  raw->cloner_ = [](const Component& source) -> Component* { return new T(static_cast<const T&>(source)); };
  raw->handledPasses_ = detail::HandlerProbe<T>::kPasses;
  raw->handledEvents_ = detail::HandlerProbe<T>::kEvents;
  AttachComponent(std::move(component));
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->Children())
    if (T* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !IsActiveInHierarchy()) return found;
  for (T* t : GetComponents<T>()) found.push_back(t);
  for (Transform* child : transform_->Children())
    for (T* t : child->GetSceneObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
