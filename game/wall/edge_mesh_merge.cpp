#include "game/wall/edge_mesh_merge.h"

#include <algorithm>
#include <cstring>

#include "game/wall/block_clipping.h"

namespace {

template <class T>
void CopyTo(std::vector<T>& to, std::size_t at, const T* from, std::size_t count) {
  if (count) std::memcpy(to.data() + at, from, count * sizeof(T));
}

}  // namespace

bool EdgeMeshMerge::Follows(const std::vector<DestructibleBlock>& blocks, const engine::Mesh& mesh) const {
  return mesh_ == &mesh && meshRevision_ == mesh.Revision() && mesh.parts.size() == blocks.size() &&
         vertexStart_.size() == blocks.size() + 1 && vertexStart_.back() == mesh.vertices.size() &&
         mesh.uv.size() == mesh.vertices.size() && mesh.normals.size() == mesh.vertices.size();
}

void EdgeMeshMerge::Record(engine::Mesh& mesh) {
  mesh_ = &mesh;
  meshRevision_ = mesh.Revision();
}

void EdgeMeshMerge::Update(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh) {
  if (!Follows(blocks, mesh)) {
    MergeBlockMeshes(blocks, mesh);
    vertexStart_.assign(1, 0);
    for (const auto& block : blocks) vertexStart_.push_back(vertexStart_.back() + static_cast<std::uint32_t>(block.subVertices.size()));
    Record(mesh);
    return;
  }
  const std::size_t n = blocks.size();
  const auto changed = [&](std::size_t i) { return mesh.parts[i].revision != blocks[i].Revision(); };
  std::size_t first = 0;
  while (first < n && !changed(first)) ++first;
  if (first == n) return;

  // Everything before the first changed block stays where it is; the rest is taken aside.
  const std::uint32_t oldVertex = vertexStart_[first], oldIndex = mesh.parts[first].firstIndex;
  vertices_.assign(mesh.vertices.begin() + oldVertex, mesh.vertices.end());
  uv_.assign(mesh.uv.begin() + oldVertex, mesh.uv.end());
  normals_.assign(mesh.normals.begin() + oldVertex, mesh.normals.end());
  triangles_.assign(mesh.triangles.begin() + oldIndex, mesh.triangles.end());
  std::size_t vertexTotal = mesh.vertices.size(), indexTotal = mesh.triangles.size();
  for (std::size_t i = first; i < n; ++i)
    if (changed(i)) {
      vertexTotal = vertexTotal - (vertexStart_[i + 1] - vertexStart_[i]) + blocks[i].subVertices.size();
      indexTotal = indexTotal - mesh.parts[i].indexCount + blocks[i].subTriangles.size();
    }
  mesh.vertices.resize(vertexTotal);
  mesh.uv.resize(vertexTotal);
  mesh.normals.resize(vertexTotal);
  mesh.triangles.resize(indexTotal);

  std::uint32_t vertex = oldVertex, index = oldIndex;
  for (std::size_t i = first; i < n;) {
    if (changed(i)) {
      const DestructibleBlock& block = blocks[i];
      const std::size_t count = block.subVertices.size();
      CopyTo(mesh.vertices, vertex, block.subVertices.data(), count);
      CopyTo(mesh.uv, vertex, block.subTexCoords.data(), count);
      CopyTo(mesh.normals, vertex, block.subNormals.data(), count);
      std::transform(block.subTriangles.begin(), block.subTriangles.end(), mesh.triangles.begin() + index,
                     [vertex](std::uint32_t t) { return t + vertex; });
      mesh.parts[i] = {index, static_cast<std::uint32_t>(block.subTriangles.size()), block.Revision()};
      vertexStart_[i] = vertex;
      vertex += static_cast<std::uint32_t>(count);
      index += static_cast<std::uint32_t>(block.subTriangles.size());
      ++i;
      continue;
    }
    // A run of unchanged blocks moves as one piece: its indices shift by how far its vertices moved.
    std::size_t end = i;
    while (end < n && !changed(end)) ++end;
    const std::uint32_t fromVertex = vertexStart_[i] - oldVertex, vertexCount = vertexStart_[end] - vertexStart_[i];
    const std::uint32_t fromIndex = mesh.parts[i].firstIndex - oldIndex;
    const std::uint32_t indexCount = mesh.parts[end - 1].firstIndex + mesh.parts[end - 1].indexCount - mesh.parts[i].firstIndex;
    CopyTo(mesh.vertices, vertex, vertices_.data() + fromVertex, vertexCount);
    CopyTo(mesh.uv, vertex, uv_.data() + fromVertex, vertexCount);
    CopyTo(mesh.normals, vertex, normals_.data() + fromVertex, vertexCount);
    const std::uint32_t shift = vertex - vertexStart_[i];  // unsigned wrap-around adds a negative shift exactly
    std::transform(triangles_.begin() + fromIndex, triangles_.begin() + fromIndex + indexCount, mesh.triangles.begin() + index,
                   [shift](std::uint32_t t) { return t + shift; });
    const std::uint32_t indexShift = index - mesh.parts[i].firstIndex;
    for (std::size_t k = i; k < end; ++k) {
      mesh.parts[k].firstIndex += indexShift;
      vertexStart_[k] += shift;
    }
    vertex += vertexCount;
    index += indexCount;
    i = end;
  }
  vertexStart_[n] = vertex;

  engine::Vec3 lo(0), hi(0);
  bool any = false;
  for (const auto& block : blocks) {
    if (block.subVertices.empty()) continue;
    lo = any ? glm::min(lo, block.SubBounds().Min()) : block.SubBounds().Min();
    hi = any ? glm::max(hi, block.SubBounds().Max()) : block.SubBounds().Max();
    any = true;
  }
  mesh.SetBounds(any ? engine::Bounds::FromMinMax(lo, hi) : engine::Bounds{});
  mesh.MarkChanged();
  Record(mesh);
}
