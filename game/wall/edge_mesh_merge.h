#pragma once
// Keeps a wall's edge mesh in step with its blocks: the side walls of every block in block order,
// one mesh part per block (the layout MergeBlockMeshes builds). After the first merge an update
// copies only the blocks whose revision changed since the last one; the others' data slides in
// place to where it now begins, and the mesh's box comes from the blocks' boxes.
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
  // A stretch [begin, end) of unchanged blocks and how far its vertices and indices slide.
  struct Run {
    std::size_t begin, end;
    std::int64_t vertexShift, indexShift;
  };

  bool Follows(const std::vector<DestructibleBlock>& blocks, const engine::Mesh& mesh) const;
  void Record(engine::Mesh& mesh);
  void MergeAfresh(const std::vector<DestructibleBlock>& blocks, engine::Mesh& mesh);
  // Lays out the blocks from `first` on: the runs of unchanged ones and the changed ones, with the
  // new totals of vertices and indices.
  void Plan(const std::vector<DestructibleBlock>& blocks, const engine::Mesh& mesh, std::size_t first);
  // Slides the runs' data to their new places, each array on its own: a run that moves toward the
  // front is moved front to back after every run before it that also moves forward, one that
  // moves back after every later one, so no run overwrites data still to be moved.
  void SlideRuns(engine::Mesh& mesh);
  // A changed block's side walls, fresh from the block, at its new place.
  void CopyBlock(const DestructibleBlock& block, std::size_t i, engine::Mesh& mesh);

  const engine::Mesh* mesh_ = nullptr;
  std::uint64_t meshRevision_ = 0;
  std::vector<std::uint32_t> vertexStart_;  // per block where its vertices begin, then the total
  std::vector<Run> runs_;
  std::vector<std::size_t> changed_;
  // Where each block from the first changed one on begins after the update.
  std::size_t first_ = 0;
  std::vector<std::uint32_t> newVertex_, newIndex_;
  std::size_t vertexTotal_ = 0, indexTotal_ = 0;
};
