/*
 * Makes simple geometry and puts single-colour meshes into the scene. A strip from MakeStripMesh
 * can be passed to Shape, which adds the transform, the renderer and the material.
 */
#include "game/scene/shapes.h"

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/mesh/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace scene {

// A flat strip facing up, cut into many rows so that the world's bend curves it smoothly.
std::shared_ptr<engine::Mesh> MakeStripMesh(float width, float length, int rows) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Adds a left and a right vertex at each of the rows + 1 cuts. A length of 10 in 5 rows puts
  // them at z = -5, -3, -1, 1, 3 and 5. The count must be at least 1, as it divides.
  for (int i = 0; i <= rows; ++i) {
    const float z = length * (static_cast<float>(i) / static_cast<float>(rows) - 0.5f);
    for (float x : {-width / 2, width / 2}) {
      mesh->vertices.emplace_back(x, 0, z);
      mesh->normals.emplace_back(0, 1, 0);
    }
    if (i == 0) continue;
    const auto b = static_cast<std::uint32_t>(2 * i);
    // Joins this pair to the one before: for i = 1 the triangles are 0, 2, 1 and 1, 2, 3. Both
    // wind the same way, to face up like the normals.
    mesh->triangles.insert(mesh->triangles.end(), {b - 2, b, b - 1, b - 1, b, b + 1});
  }
  mesh->RecalculateBounds();
  return mesh;
}


engine::SceneObject* Shape(engine::Scene& s, const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color,
                           const engine::Vec3& localPosition, const engine::Vec3& localScale) {
  engine::SceneObject* object = s.CreateObject(name, parent);
  object->GetTransform().SetLocalPosition(localPosition);
  object->GetTransform().SetLocalScale(localScale);
  object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->shadowCasting = engine::ShadowCasting::Off;
  // A material for each shape, so recolouring one leaves the others alone.
  auto material = std::make_shared<engine::Material>(engine::shaders::kLit);
  material->SetColor(color);
  renderer->SetSharedMaterial(std::move(material));
  return object;
}

}  // namespace scene
