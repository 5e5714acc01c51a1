#pragma once
// A triangle-mesh collider for static and kinematic objects. It touches another shape only where
// one of its triangles does: a shape inside a closed mesh touches nothing, and two mesh colliders
// never touch each other.
//
// Refilling costs what changed: the collider keeps one Bullet tree per mesh part and, when given
// the same mesh again, copies and rebuilds only the parts whose revision or index count changed at
// their place in the part list (a part whose range merely moved keeps its tree; a mesh without
// parts is one part, tracked by the mesh's revision), each new tree taking its old one's place. A
// different mesh rebuilds every part. The collider copies the triangles it uses when it is filled,
// so the mesh may change freely between fills; its bounds are those of the copied triangles.
#include <cstddef>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/mesh/mesh.h"

namespace engine {

namespace physics {
class TriangleMeshParts;
}

class MeshCollider : public Collider {
 public:
  MeshCollider();
  // A copy (clone) shares the source's mesh and builds its own trees.
  MeshCollider(const MeshCollider& other);
  ~MeshCollider() override;

  // Sets (or, with the same mesh, refills from) the mesh: the changed parts are copied now, take
  // their place at the next physics step, and get their trees when a query first walks them. Null empties the collider. Triangles with indices
  // outside the vertex list or non-finite corners are skipped.
  void SetMesh(std::shared_ptr<Mesh> mesh);
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

  // Parts rebuilt by the last fill (for diagnostics and tests).
  std::size_t LastRebuiltPartCount() const { return lastRebuilt_; }

 protected:
  Bounds LocalBounds() const override;
  std::unique_ptr<btCollisionShape> RebuildShape(const Vec3& scale) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::unique_ptr<physics::TriangleMeshParts> parts_;
  std::size_t lastRebuilt_ = 0;
};

}  // namespace engine
