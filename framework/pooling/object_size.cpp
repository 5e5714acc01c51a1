/*
 * Measures an object by the first bounds it finds.
 */
#include "framework/pooling/object_size.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace QuarnelEngine::Scripts::Pooling {

std::optional<engine::Vec3> MeasureSize(const engine::SceneObject& object) {
  // The collider wins even when a renderer is present, so a visible mesh larger than its collider
  // does not affect the size.
  if (const auto* collider = object.GetComponent<engine::Collider>()) return collider->GetBounds().Size();
  if (const auto* renderer = object.GetComponent<engine::MeshRenderer>()) return renderer->GetBounds().Size();
  return std::nullopt;
}

}  // namespace QuarnelEngine::Scripts::Pooling
