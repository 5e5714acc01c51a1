/*
 * Assembles the wall's two components and copies the build settings into them. The fields must be
 * set before the wall's creation handler runs, as the blocks are built there.
 */
#include "game/wall/wall_builder.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/destructible_trunk_face_renderer.h"

namespace {

// Each call makes a new material, so a colour given for one wall does not tint another; without a
// colour the material is left as constructed.
std::shared_ptr<engine::Material> MaterialOf(std::string_view shader, const std::optional<engine::Color>& color) {
  auto material = std::make_shared<engine::Material>(shader);
  if (color) material->SetColor(*color);
  return material;
}

}  // namespace

DestructibleTrunk& AddDestructibleWall(engine::SceneObject& object, const WallBuild& build) {
  object.AddComponent<DestructibleTrunkFaceRenderer>()->brushMaterial = engine::MakeDissolveBrushMaterial();
  auto* wall = object.AddComponent<DestructibleTrunk>();
  wall->faceMaterial = MaterialOf(engine::shaders::kDissolveFace, build.faceColor);
  wall->edgeMaterial = MaterialOf(engine::shaders::kLit, build.edgeColor);
  wall->blockSize = build.blockSize;
  wall->resolutionX = build.resolutionX;
  wall->resolutionY = build.resolutionY;
  wall->depth = build.depth;
  return *wall;
}
