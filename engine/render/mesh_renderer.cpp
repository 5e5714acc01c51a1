/*
 * Hands out the material either shared or as a private copy made on demand, and places the mesh's
 * bounds in the world.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_filter.h"

namespace engine {

// ownsCopy_ is left out on purpose: it starts false, so a clone never edits its source's private
// material through GetMaterial.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), shadowCasting(other.shadowCasting), material_(other.material_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Makes the next GetMaterial copy again instead of editing the shared material.
  ownsCopy_ = false;
}

Material* MeshRenderer::GetMaterial() {
  if (!ownsCopy_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownsCopy_ = true;
  }
  return material_.get();
}

Bounds MeshRenderer::GetBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return {GetTransform().GetPosition(), Vec3(0)};
  return TransformBounds(filter->mesh->GetBounds(), GetTransform().LocalToWorldMatrix());
}

}  // namespace engine
