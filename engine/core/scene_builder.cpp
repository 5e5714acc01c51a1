/*
 * Forwards each call of a build chain to a scene object that already exists and returns the same
 * builder. The builder holds only a pointer to the object, which the scene creates, so ending a
 * chain needs no final step.
 */
#include "engine/core/scene_builder.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace engine {

ObjectBuilder& ObjectBuilder::Parent(Transform* parent) {
  // With false the local values stay untouched, so the pose setters may come before or after this
  // call.
  object_->GetTransform().SetParent(parent, false);
  return *this;
}

ObjectBuilder& ObjectBuilder::Layer(std::string_view name) {
  // Layer 0 is a valid index, so only a negative result means failure.
  if (const int layer = Layers::NameToLayer(name); layer >= 0)
    object_->SetLayer(layer);
  else
    Log::Error("Build: no layer is named \"" + std::string(name) + "\"");
  return *this;
}

ObjectBuilder& ObjectBuilder::Tag(std::string tag) {
  object_->SetTag(std::move(tag));
  return *this;
}

ObjectBuilder& ObjectBuilder::LocalPosition(const Vec3& position) {
  object_->GetTransform().SetLocalPosition(position);
  return *this;
}

ObjectBuilder& ObjectBuilder::LocalEulerAngles(const Vec3& degrees) {
  object_->GetTransform().SetLocalEulerAngles(degrees);
  return *this;
}

ObjectBuilder& ObjectBuilder::LocalScale(const Vec3& scale) {
  object_->GetTransform().SetLocalScale(scale);
  return *this;
}

ObjectBuilder& ObjectBuilder::Active(bool active) {
  object_->SetActive(active);
  return *this;
}

ObjectBuilder Build(Scene& scene, std::string name) { return ObjectBuilder(scene.CreateObject(std::move(name))); }

ObjectBuilder BuildTemplate(Scene& scene, std::string name) { return ObjectBuilder(scene.CreateTemplate(std::move(name))); }

}  // namespace engine
