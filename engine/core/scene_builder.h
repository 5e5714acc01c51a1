#pragma once
// Objects and templates built in code the way a designer lays them out, one call chain each:
//
//   engine::SceneObject* wall = engine::Build(scene, "Wall")
//       .Parent(level).Layer("GameCube").Tag("Obstacle").LocalPosition({0, 0, 30})
//       .With<DestructibleTrunk>([](DestructibleTrunk& w) { w.resolutionX = 8; })
//       .Object();
//   engine::SceneObject* coin = engine::BuildTemplate(scene, "Coin").With<Coin>().Object();
//
// The object exists from the first call. Each setter applies at once, so set name, parent, layer,
// tag, pose and active flag before the components: a component's fields are set before it is
// attached, and its handlers (when the object is live and the scene is not loading) run on
// attaching, seeing everything set before it.
#include <string>
#include <string_view>

#include "engine/core/scene.h"

namespace engine {

class ObjectBuilder {
 public:
  explicit ObjectBuilder(SceneObject* object) : object_(object) {}

  // Keeps the local pose (the pose setters below are local to the parent).
  ObjectBuilder& Parent(Transform* parent);
  ObjectBuilder& Parent(SceneObject* parent) { return Parent(parent ? &parent->GetTransform() : nullptr); }
  // By name from the layer table; an unknown name is logged and leaves the layer as it is.
  ObjectBuilder& Layer(std::string_view name);
  ObjectBuilder& Tag(std::string tag);
  ObjectBuilder& LocalPosition(const Vec3& position);
  ObjectBuilder& LocalEulerAngles(const Vec3& degrees);
  ObjectBuilder& LocalScale(const Vec3& scale);
  ObjectBuilder& Active(bool active);

  // Adds a component whose fields `set` fills in before it is attached.
  template <ClonableComponent T, class Set>
  ObjectBuilder& With(Set&& set) {
    Add<T>(std::forward<Set>(set));
    return *this;
  }
  template <ClonableComponent T>
  ObjectBuilder& With() {
    Add<T>();
    return *this;
  }
  // As With, handing back the component.
  template <ClonableComponent T, class Set>
  T* Add(Set&& set) {
    auto component = std::make_unique<T>();
    std::forward<Set>(set)(*component);
    return object_->Attach(std::move(component));
  }
  template <ClonableComponent T>
  T* Add() {
    return object_->Attach(std::make_unique<T>());
  }

  SceneObject* Object() const { return object_; }
  Transform& GetTransform() const { return object_->GetTransform(); }

 private:
  SceneObject* object_;
};

// A live object (in a template when its parent is one).
ObjectBuilder Build(Scene& scene, std::string name);
// The root of a template, outside the running scene.
ObjectBuilder BuildTemplate(Scene& scene, std::string name);

}  // namespace engine
