#pragma once
// The diggable wall: resolutionX x resolutionY square blocks of integer polygons in the wall's own
// XY plane, `depth` thick along +z. A clip cuts (or fills) every block under the shape with the
// polygon library, the side walls of all blocks are merged into one edge mesh that is also the
// collider, and the face is a single quad whose holes come from the dissolve texture.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/mesh/mesh.h"
#include "game/wall/destructible_block.h"
#include "game/wall/edge_mesh_merge.h"
#include "game/wall/i_destructible.h"

class DestructibleTrunkFaceRenderer;
namespace engine {
class MeshCollider;
class Rigidbody;
}  // namespace engine

class DestructibleTrunk : public engine::Component, public IDestructible {
 public:
  DestructibleTrunk() = default;
  DestructibleTrunk(const DestructibleTrunk& other) = default;

  // The front quad's material; it needs a "_DissolveMap" texture property.
  std::shared_ptr<engine::Material> faceMaterial;
  std::shared_ptr<engine::Material> edgeMaterial;
  float blockSize = 1.0f;
  long long blockSizeScaled = 0;
  int resolutionX = 10;
  int resolutionY = 10;
  float depth = 1.0f;
  float width = 0.0f;
  float height = 0.0f;
  std::shared_ptr<engine::Mesh> faceMesh;
  std::shared_ptr<engine::Mesh> edgeMesh;
  std::vector<DestructibleBlock> blocks;
  engine::Ref<DestructibleTrunkFaceRenderer> renderer;
  // On "EdgeVisual": the side walls the character strikes.
  engine::Ref<engine::MeshCollider> _meshCollider;
  engine::Ref<engine::Rigidbody> _rbEdgeVisual;

  void Initialize();
  // The entry swing: from lying flat (90 degrees about x) to upright over 0.75 s.
  void DestructibleTerrainRotate();
  void ExecuteClip(const IClip& clip, ClipType clipType) override;
  // Merges the blocks' side walls into the edge mesh; the collider takes it up at the next physics
  // step, once however many dig steps came before it.
  void UpdateEdgeMesh();

  DestructibleBlock& BlockAt(int x, int y) { return blocks[static_cast<std::size_t>(x + resolutionX * y)]; }

 protected:
  void OnCloned() override;
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;

 private:
  engine::SceneObject* CreateChild(const char* name);
  void RefillCollider();
  // A clone of a live wall came with its visuals: they draw the clone's own meshes and dissolve texture.
  void AdoptClonedVisuals();

  EdgeMeshMerge edgeMerge_;
  bool colliderStale_ = false;  // the edge mesh changed since the collider was filled
};
