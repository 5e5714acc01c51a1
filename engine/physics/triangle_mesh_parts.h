#pragma once
// One Bullet triangle tree per mesh part, gathered in a compound shape. Update() rebuilds only the
// parts that changed since the last update.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

class btCompoundShape;
class btCollisionShape;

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

  // Brings `compound` (owned by the caller, children owned here) in line with the mesh at the given
  // scale. `rebuildAll` discards every tree first (a different mesh). Returns the parts rebuilt.
  std::size_t Update(btCompoundShape& compound, const Mesh* mesh, const Vec3& scale, bool rebuildAll);

 private:
  struct Part;
  void Remove(btCompoundShape& compound, Part& part);

  std::vector<std::unique_ptr<Part>> parts_;
  Vec3 scale_{1};
};

}  // namespace engine::physics
