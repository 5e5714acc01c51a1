#include "engine/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/triangle_mesh_parts.h"

namespace engine {

MeshCollider::MeshCollider() : parts_(std::make_unique<physics::TriangleMeshParts>()) {}

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), mesh_(other.mesh_), localBounds_(other.localBounds_), parts_(std::make_unique<physics::TriangleMeshParts>()) {}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
  if (mesh != mesh_) meshReplaced_ = true;
  mesh_ = std::move(mesh);
  localBounds_ = {};
  if (mesh_ && !mesh_->vertices.empty()) {
    Vec3 lo = mesh_->vertices.front(), hi = lo;
    for (const Vec3& v : mesh_->vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    localBounds_ = Bounds::FromMinMax(lo, hi);
  }
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::RebuildShape(const Vec3& scale) {
  if (!shape_) shape_ = std::make_unique<btCompoundShape>();
  lastRebuilt_ = parts_->Update(static_cast<btCompoundShape&>(*shape_), mesh_.get(), scale, meshReplaced_);
  meshReplaced_ = false;
  return nullptr;
}

}  // namespace engine
