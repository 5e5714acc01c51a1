#include "game/scene/shapes.h"

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace scene {

engine::SceneObject* Shape(engine::Scene& s, const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color,
                           const engine::Vec3& localPosition, const engine::Vec3& localScale) {
  engine::SceneObject* object = s.CreateObject(name, parent);
  object->GetTransform().SetLocalPosition(localPosition);
  object->GetTransform().SetLocalScale(localScale);
  object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->shadowCasting = engine::ShadowCasting::Off;
  auto material = std::make_shared<engine::Material>(engine::shaders::kLit);
  material->SetColor(color);
  renderer->SetSharedMaterial(std::move(material));
  return object;
}

}  // namespace scene
