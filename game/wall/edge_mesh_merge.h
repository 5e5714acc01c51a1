#pragma once
// Keeps a wall's edge mesh in step with its blocks: the side walls of every block in block order,
// one mesh part per block (the layout MergeBlockMeshes builds). After the first merge an update
// copies only the blocks whose revision changed since the last one; the others' data moves along
// in bulk, and the mesh's box comes from the blocks' boxes.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/mesh/mesh.h"
#include "game/wall/destructible_block.h"

class EdgeMeshMerge {
 public:
  // Brings `mesh` in line with `blocks`; a mesh this merge did not leave as it is now is merged
  // afresh. Leaves the mesh (and its revision) alone when no block changed.
  void Update(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh);

 private:
  // Where the next block's vertices and indices go.
  struct Cursor {
    std::uint32_t vertex = 0, index = 0;
  };

  bool Follows(const std::vector<DestructibleBlock>& blocks, const engine::Mesh& mesh) const;
  void Record(engine::Mesh& mesh);
  void MergeAfresh(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh);
  // Takes the mesh's data from block `first` on aside, while it is written back.
  void SetAside(const engine::Mesh& mesh, std::size_t first);
  // The mesh's arrays take the size they have once the changed blocks from `first` on are in.
  void Resize(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh, std::size_t first) const;
  // A changed block's side walls, fresh from the block.
  void CopyBlock(const DestructibleBlock& block, std::size_t i, engine::Mesh& mesh, Cursor& at);
  // A run [begin, end) of unchanged blocks moves as one piece from the data set aside: its indices
  // shift by how far its vertices moved.
  void MoveRun(std::size_t begin, std::size_t end, engine::Mesh& mesh, Cursor& at);

  const engine::Mesh* mesh_ = nullptr;
  std::uint64_t meshRevision_ = 0;
  std::vector<std::uint32_t> vertexStart_;  // per block where its vertices begin, then the total
  // The old data from the first changed block on, and where it began in the mesh.
  Cursor aside_;
  std::vector<engine::Vec3> vertices_, normals_;
  std::vector<engine::Vec2> uv_;
  std::vector<std::uint32_t> triangles_;
};
