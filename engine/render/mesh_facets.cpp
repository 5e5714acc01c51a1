#include "engine/render/mesh_facets.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Corners past the end of `values` take the one default the GPU copy gives them all.
template <typename T>
bool SameAt(const std::vector<T>& values, std::uint32_t a, std::uint32_t b) {
  const bool hasA = a < values.size(), hasB = b < values.size();
  return hasA == hasB && (!hasA || values[a] == values[b]);
}

}  // namespace

bool HasFlatFacets(const Mesh& mesh) {
  const std::vector<std::uint32_t>& t = mesh.triangles;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const std::uint32_t a = t[i], b = t[i + 1], c = t[i + 2];
    if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
    if (!SameAt(mesh.normals, a, b) || !SameAt(mesh.normals, a, c) || !SameAt(mesh.colors, a, b) || !SameAt(mesh.colors, a, c))
      return false;
  }
  return true;
}

}  // namespace engine
