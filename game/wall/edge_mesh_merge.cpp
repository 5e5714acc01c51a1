#include "game/wall/edge_mesh_merge.h"

#include <algorithm>
#include <cstring>

#include "game/wall/block_clipping.h"

namespace {

template <class T>
void CopyTo(std::vector<T>& to, std::size_t at, const T* from, std::size_t count) {
  if (count) std::memcpy(to.data() + at, from, count * sizeof(T));
}

bool Changed(const std::vector<DestructibleBlock>& blocks, const engine::Mesh& mesh, std::size_t i) {
  return mesh.parts[i].revision != blocks[i].Revision();
}

// The box around every block's side walls, from the blocks' own boxes.
engine::Bounds BlocksBounds(const std::vector<DestructibleBlock>& blocks) {
  engine::Vec3 lo(0), hi(0);
  bool any = false;
  for (const auto& block : blocks) {
    if (block.subVertices.empty()) continue;
    lo = any ? glm::min(lo, block.SubBounds().Min()) : block.SubBounds().Min();
    hi = any ? glm::max(hi, block.SubBounds().Max()) : block.SubBounds().Max();
    any = true;
  }
  return any ? engine::Bounds::FromMinMax(lo, hi) : engine::Bounds{};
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
    MergeAfresh(blocks, mesh);
    return;
  }
  std::size_t first = 0;
  while (first < blocks.size() && !Changed(blocks, mesh, first)) ++first;
  if (first == blocks.size()) return;

  // Everything before the first changed block stays where it is.
  SetAside(mesh, first);
  Resize(blocks, mesh, first);
  Cursor at = aside_;
  for (std::size_t i = first; i < blocks.size();) {
    if (Changed(blocks, mesh, i)) {
      CopyBlock(blocks[i], i, mesh, at);
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < blocks.size() && !Changed(blocks, mesh, end)) ++end;
    MoveRun(i, end, mesh, at);
    i = end;
  }
  vertexStart_[blocks.size()] = at.vertex;

  mesh.SetBounds(BlocksBounds(blocks));
  mesh.MarkChanged();
  Record(mesh);
}

void EdgeMeshMerge::MergeAfresh(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh) {
  MergeBlockMeshes(blocks, mesh);
  vertexStart_.assign(1, 0);
  for (const auto& block : blocks) vertexStart_.push_back(vertexStart_.back() + static_cast<std::uint32_t>(block.subVertices.size()));
  Record(mesh);
}

void EdgeMeshMerge::SetAside(const engine::Mesh& mesh, std::size_t first) {
  aside_ = {vertexStart_[first], mesh.parts[first].firstIndex};
  vertices_.assign(mesh.vertices.begin() + aside_.vertex, mesh.vertices.end());
  uv_.assign(mesh.uv.begin() + aside_.vertex, mesh.uv.end());
  normals_.assign(mesh.normals.begin() + aside_.vertex, mesh.normals.end());
  triangles_.assign(mesh.triangles.begin() + aside_.index, mesh.triangles.end());
}

void EdgeMeshMerge::Resize(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh, std::size_t first) const {
  std::size_t vertexTotal = mesh.vertices.size(), indexTotal = mesh.triangles.size();
  for (std::size_t i = first; i < blocks.size(); ++i)
    if (Changed(blocks, mesh, i)) {
      vertexTotal = vertexTotal - (vertexStart_[i + 1] - vertexStart_[i]) + blocks[i].subVertices.size();
      indexTotal = indexTotal - mesh.parts[i].indexCount + blocks[i].subTriangles.size();
    }
  mesh.vertices.resize(vertexTotal);
  mesh.uv.resize(vertexTotal);
  mesh.normals.resize(vertexTotal);
  mesh.triangles.resize(indexTotal);
}

void EdgeMeshMerge::CopyBlock(const DestructibleBlock& block, std::size_t i, engine::Mesh& mesh, Cursor& at) {
  const std::size_t count = block.subVertices.size();
  CopyTo(mesh.vertices, at.vertex, block.subVertices.data(), count);
  CopyTo(mesh.uv, at.vertex, block.subTexCoords.data(), count);
  CopyTo(mesh.normals, at.vertex, block.subNormals.data(), count);
  std::transform(block.subTriangles.begin(), block.subTriangles.end(), mesh.triangles.begin() + at.index,
                 [vertex = at.vertex](std::uint32_t t) { return t + vertex; });
  mesh.parts[i] = {at.index, static_cast<std::uint32_t>(block.subTriangles.size()), block.Revision()};
  vertexStart_[i] = at.vertex;
  at.vertex += static_cast<std::uint32_t>(count);
  at.index += static_cast<std::uint32_t>(block.subTriangles.size());
}

void EdgeMeshMerge::MoveRun(std::size_t begin, std::size_t end, engine::Mesh& mesh, Cursor& at) {
  const std::uint32_t fromVertex = vertexStart_[begin] - aside_.vertex, vertexCount = vertexStart_[end] - vertexStart_[begin];
  const std::uint32_t fromIndex = mesh.parts[begin].firstIndex - aside_.index;
  const std::uint32_t indexCount = mesh.parts[end - 1].firstIndex + mesh.parts[end - 1].indexCount - mesh.parts[begin].firstIndex;
  CopyTo(mesh.vertices, at.vertex, vertices_.data() + fromVertex, vertexCount);
  CopyTo(mesh.uv, at.vertex, uv_.data() + fromVertex, vertexCount);
  CopyTo(mesh.normals, at.vertex, normals_.data() + fromVertex, vertexCount);
  const std::uint32_t shift = at.vertex - vertexStart_[begin];  // unsigned wrap-around adds a negative shift exactly
  std::transform(triangles_.begin() + fromIndex, triangles_.begin() + fromIndex + indexCount, mesh.triangles.begin() + at.index,
                 [shift](std::uint32_t t) { return t + shift; });
  const std::uint32_t indexShift = at.index - mesh.parts[begin].firstIndex;
  for (std::size_t k = begin; k < end; ++k) {
    mesh.parts[k].firstIndex += indexShift;
    vertexStart_[k] += shift;
  }
  at.vertex += vertexCount;
  at.index += indexCount;
}
