/*
 * Patches the merged edge mesh instead of rebuilding it. Update first asks Follows whether the
 * mesh is still as it was last left; if not, MergeAfresh rebuilds it all. Otherwise Plan lays out
 * new places from the first changed block on, SlideRuns moves the unchanged data there, and
 * CopyBlock fills the gaps. CopyBlock must come last, since it writes over places that may hold
 * old data until the slide is done. vertexStart_ and the mesh's parts describe the old layout
 * until then.
 */
#include "game/wall/edge_mesh_merge.h"

#include <algorithm>
#include <cstring>

#include "game/wall/block_clipping.h"

namespace {

template <class T>
void CopyTo(std::vector<T>& to, std::size_t at, const T* from, std::size_t count) {
  // An empty vector's data() may be null, which memcpy must not be given even for a count of 0.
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
    // A block without side walls must not stretch the box; if no block has any, the result is a
    // default box.
    if (block.subVertices.empty()) continue;
    lo = any ? glm::min(lo, block.SubBounds().Min()) : block.SubBounds().Min();
    hi = any ? glm::max(hi, block.SubBounds().Max()) : block.SubBounds().Max();
    any = true;
  }
  return any ? engine::Bounds::FromMinMax(lo, hi) : engine::Bounds{};
}

}  // namespace

// The revision tells whether the mesh was changed since Record; the size checks keep the stored
// starts usable as offsets into all three vertex arrays.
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
  Plan(blocks, mesh, first);
  // The arrays take the larger of the old and new totals while data moves: going from 100 vertices
  // to 80, the last old ones must still be readable, and the surplus is cut off only afterwards.
  const std::size_t grown = std::max(vertexTotal_, mesh.vertices.size());
  mesh.vertices.resize(grown);
  mesh.uv.resize(grown);
  mesh.normals.resize(grown);
  mesh.triangles.resize(std::max(indexTotal_, mesh.triangles.size()));
  SlideRuns(mesh);
  for (const std::size_t i : changed_) CopyBlock(blocks[i], i, mesh);
  mesh.vertices.resize(vertexTotal_);
  mesh.uv.resize(vertexTotal_);
  mesh.normals.resize(vertexTotal_);
  mesh.triangles.resize(indexTotal_);
  // SlideRuns reads the old starts, so they are replaced only here.
  for (std::size_t i = first; i < blocks.size(); ++i) vertexStart_[i] = newVertex_[i - first];
  vertexStart_[blocks.size()] = static_cast<std::uint32_t>(vertexTotal_);

  mesh.SetBounds(BlocksBounds(blocks));
  mesh.MarkChanged();
  // Recorded after MarkChanged, so the stored revision is the one the next Follows compares.
  Record(mesh);
}

void EdgeMeshMerge::MergeAfresh(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh) {
  MergeBlockMeshes(blocks, mesh);
  vertexStart_.assign(1, 0);
  for (const auto& block : blocks) vertexStart_.push_back(vertexStart_.back() + static_cast<std::uint32_t>(block.subVertices.size()));
  Record(mesh);
}

// Say blocks of 4, 6 and 5 vertices begin at 0, 4 and 10. If the first grows to 7, the others
// begin at 7 and 13, so they form one run [1, 3) with a vertexShift of 3, and the total is 18.
void EdgeMeshMerge::Plan(const std::vector<DestructibleBlock>& blocks, const engine::Mesh& mesh, std::size_t first) {
  first_ = first;
  runs_.clear();
  changed_.clear();
  newVertex_.clear();
  newIndex_.clear();
  std::uint32_t vertex = vertexStart_[first], index = mesh.parts[first].firstIndex;
  for (std::size_t i = first; i < blocks.size(); ++i) {
    newVertex_.push_back(vertex);
    newIndex_.push_back(index);
    if (Changed(blocks, mesh, i)) {
      changed_.push_back(i);
      vertex += static_cast<std::uint32_t>(blocks[i].subVertices.size());
      index += static_cast<std::uint32_t>(blocks[i].subTriangles.size());
      continue;
    }
    const std::int64_t vertexShift = std::int64_t{vertex} - vertexStart_[i];
    const std::int64_t indexShift = std::int64_t{index} - mesh.parts[i].firstIndex;
    if (runs_.empty() || runs_.back().end != i) runs_.push_back({i, i + 1, vertexShift, indexShift});
    else runs_.back().end = i + 1;
    vertex += vertexStart_[i + 1] - vertexStart_[i];
    index += mesh.parts[i].indexCount;
  }
  vertexTotal_ = vertex;
  indexTotal_ = index;
}

void EdgeMeshMerge::SlideRuns(engine::Mesh& mesh) {
  const auto vertices = [&](const Run& run) {
    const std::size_t from = vertexStart_[run.begin], count = vertexStart_[run.end] - from;
    const auto to = static_cast<std::size_t>(static_cast<std::int64_t>(from) + run.vertexShift);
    // A run may slide by less than its own length and overlap itself, which memmove allows and
    // memcpy does not.
    std::memmove(mesh.vertices.data() + to, mesh.vertices.data() + from, count * sizeof(engine::Vec3));
    std::memmove(mesh.uv.data() + to, mesh.uv.data() + from, count * sizeof(engine::Vec2));
    std::memmove(mesh.normals.data() + to, mesh.normals.data() + from, count * sizeof(engine::Vec3));
  };
  // Indices slide and shift by how far their vertices slid (unsigned wrap-around adds a negative
  // shift exactly).
  const auto indices = [&](const Run& run) {
    const std::size_t from = mesh.parts[run.begin].firstIndex;
    const std::size_t count = mesh.parts[run.end - 1].firstIndex + mesh.parts[run.end - 1].indexCount - from;
    const auto to = static_cast<std::size_t>(static_cast<std::int64_t>(from) + run.indexShift);
    const auto shift = static_cast<std::uint32_t>(run.vertexShift);
    std::uint32_t* t = mesh.triangles.data();
    // Toward the front the copy runs upward, otherwise downward, so each index is read before it
    // is overwritten.
    if (to < from)
      for (std::size_t k = 0; k < count; ++k) t[to + k] = t[from + k] + shift;
    else
      for (std::size_t k = count; k-- > 0;) t[to + k] = t[from + k] + shift;
  };
  for (const Run& run : runs_)
    if (run.vertexShift < 0) vertices(run);
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
    if (run->vertexShift > 0) vertices(*run);
  for (const Run& run : runs_)
    if (run.indexShift < 0) indices(run);
  // A run whose indices stay put but whose vertices slid is still rewritten in place, or its
  // triangles would point at old vertex numbers.
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
    if (run->indexShift > 0 || (run->indexShift == 0 && run->vertexShift != 0)) indices(*run);
  // Done last, since the slides above read the old firstIndex values.
  for (const Run& run : runs_)
    for (std::size_t k = run.begin; k < run.end; ++k)
      mesh.parts[k].firstIndex = static_cast<std::uint32_t>(mesh.parts[k].firstIndex + run.indexShift);
}

void EdgeMeshMerge::CopyBlock(const DestructibleBlock& block, std::size_t i, engine::Mesh& mesh) {
  const std::uint32_t vertex = newVertex_[i - first_], index = newIndex_[i - first_];
  const std::size_t count = block.subVertices.size();
  CopyTo(mesh.vertices, vertex, block.subVertices.data(), count);
  CopyTo(mesh.uv, vertex, block.subTexCoords.data(), count);
  CopyTo(mesh.normals, vertex, block.subNormals.data(), count);
  // A block numbers its vertices from 0; placed at vertex 7, its index 2 becomes 9.
  std::transform(block.subTriangles.begin(), block.subTriangles.end(), mesh.triangles.begin() + index,
                 [vertex](std::uint32_t t) { return t + vertex; });
  // Storing the block's revision makes Changed false until the block changes again.
  mesh.parts[i] = {index, static_cast<std::uint32_t>(block.subTriangles.size()), block.Revision()};
}
