/*
 * Keeps one Bullet compound filled from a shared mesh: SetMesh hands the triangles to the parts
 * and marks the shape changed, and the next RebuildShape brings the compound up to date at the
 * wanted scale.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/triangle_mesh_parts.h"

namespace engine {

MeshCollider::MeshCollider() : parts_(std::make_unique<physics::TriangleMeshParts>()) {}

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), mesh_(other.mesh_), parts_(std::make_unique<physics::TriangleMeshParts>()) {
  parts_->Refresh(mesh_.get(), true);
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
  const bool replaced = mesh != mesh_;
  mesh_ = std::move(mesh);
  parts_->Refresh(mesh_.get(), replaced);
  MarkShapeChanged();
}

Bounds MeshCollider::LocalBounds() const { return parts_->GetBounds(); }

std::unique_ptr<btCollisionShape> MeshCollider::RebuildShape(const Vec3& scale) {
  if (!shape_) shape_ = physics::TriangleMeshParts::NewCompound();
  lastRebuilt_ = parts_->Update(static_cast<btCompoundShape&>(*shape_), scale);
  // Null means nothing was replaced: the compound was edited in place.
  return nullptr;
}

}  // namespace engine
