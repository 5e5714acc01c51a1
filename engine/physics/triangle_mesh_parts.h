#pragma once
// One Bullet triangle tree per mesh part, gathered in a compound shape. Refresh() copies the parts
// that changed since the last refresh; Update() hands them to their shapes and puts each into the
// compound in place of its old one. A part's tree is built when a query first walks it. The box of
// every child is kept here, so that a refill asks Bullet only for the boxes of the parts it changed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

class btCompoundShape;

namespace engine {
class Mesh;
}

namespace engine::physics {

class TriangleMeshParts {
 public:
  TriangleMeshParts();
  ~TriangleMeshParts();
  TriangleMeshParts(const TriangleMeshParts&) = delete;
  TriangleMeshParts& operator=(const TriangleMeshParts&) = delete;

  // Copies the triangles of every part whose revision or index count changed at its place in the
  // part list (all of them with `copyAll`, for a different mesh); null empties every part.
  void Refresh(const Mesh* mesh, bool copyAll);
  // The box around the copied triangles; empty without any.
  Bounds GetBounds() const { return bounds_; }

  // The compound Update() keeps: its box is set from the children's kept boxes.
  static std::unique_ptr<btCompoundShape> NewCompound();
  // Brings `compound` (made by NewCompound, owned by the caller, children owned here) in line with
  // the copies at the given scale, recomputing its box once. Returns the parts whose copy changed
  // since the last update.
  std::size_t Update(btCompoundShape& compound, const Vec3& scale);

 private:
  struct Part;
  // Takes the part's tree out of the compound; false when it had none there.
  bool DropChild(btCompoundShape& compound, Part& part);
  // The compound's box from its children's, as Bullet's own recalculation finds it.
  void SetCompoundBox(btCompoundShape& compound) const;

  struct ChildBox;

  std::vector<std::unique_ptr<Part>> parts_;
  std::vector<std::unique_ptr<Part>> retired_;  // past the mesh's part count, still in the compound
  std::vector<ChildBox> childBoxes_;  // the box of each compound child, in the compound's order
  Bounds bounds_;
  Vec3 scale_{1};
};

}  // namespace engine::physics
