#pragma once
// Draws the mesh of the object's mesh filter with a material.
#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

enum class ShadowCasting {
  Off,
  On,
  // Casts its silhouette onto the planar shadow receivers without being drawn itself.
  ShadowsOnly,
};

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  // A clone shares the source's current material as its shared material and makes its own copy on
  // its first GetMaterial, like any other renderer.
  MeshRenderer(const MeshRenderer& other);

  ShadowCasting shadowCasting = ShadowCasting::On;

  const std::shared_ptr<Material>& GetSharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material, made on the first call; changing it leaves every other
  // renderer alone. A renderer without a material gets a new lit one.
  Material* GetMaterial();
  // The world-space box around the mesh of the object's mesh filter; empty at the object's position
  // without one.
  Bounds GetBounds() const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsCopy_ = false;
};

}  // namespace engine
