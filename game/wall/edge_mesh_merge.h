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
  bool Follows(const std::vector<DestructibleBlock>& blocks, const engine::Mesh& mesh) const;
  void Record(engine::Mesh& mesh);

  const engine::Mesh* mesh_ = nullptr;
  std::uint64_t meshRevision_ = 0;
  std::vector<std::uint32_t> vertexStart_;  // per block where its vertices begin, then the total
  // The old data from the first changed block on, while it is written back.
  std::vector<engine::Vec3> vertices_, normals_;
  std::vector<engine::Vec2> uv_;
  std::vector<std::uint32_t> triangles_;
};
