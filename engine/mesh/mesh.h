#pragma once
// Mesh data on the CPU: what the renderer draws, what mesh colliders are built from and what the
// render-texture rasteriser paints. Shared by std::shared_ptr between its users.
#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

// A range of the index list. A mesh made of parts lets its users (a mesh collider, say) rebuild only
// the parts whose revision changed since they last looked.
struct MeshPart {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  std::uint64_t revision = 0;
};

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Color> colors;
  std::vector<std::uint32_t> triangles;  // three indices per triangle
  // Empty: the whole index list is one part.
  std::vector<MeshPart> parts;
  // Changed often (the renderer keeps its GPU copy in a streaming buffer).
  bool dynamic = false;

  void Clear();
  void RecalculateBounds();
  // For a user that knows the box already (a mesh assembled from parts of known bounds).
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateNormals();
  const Bounds& GetBounds() const { return bounds_; }
  // Bumped by MarkChanged(); users compare it with the revision they last saw.
  std::uint64_t Revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

 private:
  Bounds bounds_;
  std::uint64_t revision_ = 1;
};

}  // namespace engine
