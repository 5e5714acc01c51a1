/*
 * Builds a wall as a grid of polygon blocks with a face quad and one merged edge mesh, then cuts
 * or fills it as clips arrive. A clip is moved into the wall's space and applied to the blocks
 * under it; after that the side walls are merged again and the same shape is painted into the
 * dissolve texture. A merge only marks the collider as stale, and the physics step refills it. A
 * cloned wall skips the build and instead takes over the visuals that came with it.
 */
#include "game/wall/destructible_trunk.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/wall/block_clipping.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk_face_renderer.h"
#include "game/wall/i_clip.h"
#include "game/wall/truncate.h"
#include "game/wall/vector_ex.h"

namespace {

constexpr float kEntrySwingSeconds = 0.75f;

std::shared_ptr<engine::Mesh> MakeFaceMesh(float width, float height) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{0, 0, 0}, {0, height, 0}, {width, height, 0}, {width, 0, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->normals.assign(4, engine::Vec3(0, 0, -1));
  // The corners run lower-left, upper-left, upper-right, lower-right, and the two triangles share
  // the diagonal from corner 1 to corner 3.
  mesh->triangles = {0, 1, 3, 3, 1, 2};
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

void DestructibleTrunk::OnCreate() {
  // Cast to an unsigned size for the block list, a negative resolution would wrap round to a huge
  // number; with zero the wall is merely empty.
  if (resolutionX < 0 || resolutionY < 0) {
    engine::Log::Error("A destructible wall needs a non-negative resolution");
    resolutionX = resolutionY = 0;
  }
  width = static_cast<float>(resolutionX) * blockSize;
  height = static_cast<float>(resolutionY) * blockSize;
  // Every square is built from multiples of this one integer, so neighbours share their edges
  // exactly: column 2 ends and column 3 begins at 3 times this value.
  blockSizeScaled = TruncateTowardZero(blockSize * VectorEx::float2int64);
  // Looked up before the branch below, since both ways hand its texture to the face material.
  renderer = GetComponent<DestructibleTrunkFaceRenderer>();
  if (!renderer) engine::Log::Error("A destructible wall needs a face renderer on its object; its face will not show digging");
  // An edge mesh at this point came with a clone, whose blocks and child objects came along too;
  // building again would add a second pair of visuals.
  if (edgeMesh)
    AdoptClonedVisuals();
  else
    Initialize();
  DestructibleTerrainRotate();
}

void DestructibleTrunk::OnCloned() {
  // Only a wall that was built has meshes; a template's wall builds its own when created.
  if (!edgeMesh) return;
  // The copied pointers still share the source wall's meshes. Without copies of its own, a dig in
  // one wall would change the edge mesh of the other.
  faceMesh = std::make_shared<engine::Mesh>(*faceMesh);
  edgeMesh = std::make_shared<engine::Mesh>(*edgeMesh);
}

void DestructibleTrunk::AdoptClonedVisuals() {
  for (engine::Transform* child : GetTransform().Children()) {
    engine::SceneObject& visual = child->GetSceneObject();
    // These are the names Initialize gives the two children, so they must change together; other
    // children are left alone.
    const bool face = visual.GetName() == "FaceVisual";
    if (!face && visual.GetName() != "EdgeVisual") continue;
    if (auto* filter = visual.GetComponent<engine::MeshFilter>()) filter->mesh = face ? faceMesh : edgeMesh;
    auto* meshRenderer = visual.GetComponent<engine::MeshRenderer>();
    if (face && meshRenderer && renderer) meshRenderer->GetMaterial()->SetTexture("_DissolveMap", renderer->GetRenderTexture());
  }
  RefillCollider();
}

// Every wall that leaves, destroyed or not, is deactivated first.
void DestructibleTrunk::OnActivate() { DestructibleTerrainManager::Of(GetSceneObject().GetScene()).AddSubject(this); }

void DestructibleTrunk::OnDeactivate() { DestructibleTerrainManager::Of(GetSceneObject().GetScene()).RemoveSubject(this); }

engine::SceneObject* DestructibleTrunk::CreateChild(const char* name) {
  engine::SceneObject* child = GetSceneObject().GetScene().CreateObject(name);
  child->GetTransform().SetParent(&GetTransform(), true);
  child->GetTransform().SetLocalPosition(engine::Vec3(0));
  return child;
}

void DestructibleTrunk::Initialize() {
  // Blocks are indexed x + resolutionX * y: with 10 columns, block (3, 2) is number 23.
  blocks.assign(static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(resolutionY), DestructibleBlock{});

  engine::SceneObject* face = CreateChild("FaceVisual");
  faceMesh = MakeFaceMesh(width, height);
  if (const int layer = engine::Layers::NameToLayer("OnlyShadow"); layer >= 0) face->SetLayer(layer);
  face->AddComponent<engine::MeshFilter>()->mesh = faceMesh;
  auto* faceRenderer = face->AddComponent<engine::MeshRenderer>();
  faceRenderer->SetSharedMaterial(faceMaterial);
  // The renderer's own copy, so that each wall's face shows its own dissolve texture.
  if (renderer) faceRenderer->GetMaterial()->SetTexture("_DissolveMap", renderer->GetRenderTexture());
  faceRenderer->shadowCasting = engine::ShadowCasting::Off;

  engine::SceneObject* edge = CreateChild("EdgeVisual");
  _meshCollider = edge->AddComponent<engine::MeshCollider>();
  _rbEdgeVisual = edge->AddComponent<engine::Rigidbody>();
  _rbEdgeVisual->SetIsKinematic(true);
  edge->SetTag("Obstacle");
  edgeMesh = std::make_shared<engine::Mesh>();
  edgeMesh->dynamic = true;
  edge->AddComponent<engine::MeshFilter>()->mesh = edgeMesh;
  edge->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(edgeMaterial);

  // Each block starts as one full square. All of them need their side walls before the merge,
  // which gathers those walls into the edge mesh.
  for (int x = 0; x < resolutionX; ++x)
    for (int y = 0; y < resolutionY; ++y) BlockAt(x, y).UpdateSubEdgeMesh({BlockSquare(x, y, blockSizeScaled)}, depth);
  UpdateEdgeMesh();
  // Filled at once instead of at the next physics step, which also clears the stale mark the merge
  // has just set.
  RefillCollider();
}

void DestructibleTrunk::DestructibleTerrainRotate() {
  GetTransform().SetEulerAngles({90, 0, 0});
  engine::tweens::Rotate(GetTransform(), {0, 0, 0}, kEntrySwingSeconds, engine::tweens::RotateMode::Fast);
}

void DestructibleTrunk::ExecuteClip(const IClip& clip, ClipType clipType) {
  const engine::Vec3 worldPosition = GetTransform().GetPosition();
  // Only the position counts here, not the rotation, so a clip during the entry swing cuts as if
  // the wall already stood upright.
  const engine::Vec2 pos(worldPosition.x, worldPosition.y);
  const ClipperLib::IntPoint posInt = VectorEx::ToVector2i(pos);

  const auto range = BlocksUnderBounds(clip.GetBounds(), pos, blockSize, resolutionX, resolutionY);
  if (!range) return;

  ClipperLib::Path outline;
  outline.reserve(clip.GetVertices().size());
  // Subtracting the wall's position brings the outline into the space of the block squares: X =
  // 500 on a wall at 200 becomes 300.
  for (const auto& v : clip.GetVertices()) outline.emplace_back(v.X - posInt.X, v.Y - posInt.Y);
  BlockClipper clipper(outline, clipType);

  for (int x = range->xMin; x <= range->xMax; ++x) {
    for (int y = range->yMin; y <= range->yMax; ++y) {
      // The half steps from the block's corner to its middle: with the wall at x = 4 and a block
      // size of 1, column 2 is tested at 6.5.
      const engine::Vec2 centre(pos.x + (static_cast<float>(x) + 0.5f) * blockSize,
                                pos.y + (static_cast<float>(y) + 0.5f) * blockSize);
      if (!clip.CheckBlockOverlapping(centre, blockSize)) continue;
      DestructibleBlock& block = BlockAt(x, y);
      // Emptied blocks end up here as well: the next dig returns nothing, which equals their empty
      // material and settles them, and as no material counts as missed, later digs skip them.
      if (clipType == ClipType::Sub && block.settled && clipper.Misses(block.polygons)) continue;
      ClipperLib::Paths material = clipper.Clip(block.polygons, BlockSquare(x, y, blockSizeScaled));
      // A block the shape only came near gets back the very same material: its side walls, and the
      // edge mesh and collider parts made from them, stay as they are.
      if (material == block.polygons) {
        block.settled = true;
        continue;
      }
      block.UpdateSubEdgeMesh(std::move(material), depth);
    }
  }
  UpdateEdgeMesh();
  if (renderer) renderer->DrawBrushInTrunkSpace(clip.GetMesh(), pos, {width, height}, clipType);
}

void DestructibleTrunk::UpdateEdgeMesh() {
  edgeMerge_.Update(blocks, *edgeMesh);
  colliderStale_ = true;
}

void DestructibleTrunk::OnPhysicsStep() {
  if (colliderStale_) RefillCollider();
}

void DestructibleTrunk::RefillCollider() {
  colliderStale_ = false;
  // Given again, so that the collider takes up the new shape.
  if (_meshCollider) _meshCollider->SetMesh(edgeMesh);
}
