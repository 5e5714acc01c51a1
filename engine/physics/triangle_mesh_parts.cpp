#include "engine/physics/triangle_mesh_parts.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/render/mesh.h"

namespace engine::physics {
namespace {

// A tree without quantized bounds builds in about half the time, which is what a refill pays.
constexpr bool kQuantizedTrees = false;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

struct TriangleMeshParts::Part {
  std::uint32_t indexCount = 0;
  std::uint64_t revision = 0;
  bool filled = false;
  // Bullet reads these in place: they live as long as the tree.
  std::vector<float> positions;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  std::unique_ptr<btScaledBvhTriangleMeshShape> scaled;  // the tree at the object's scale, in the compound
};

TriangleMeshParts::TriangleMeshParts() = default;
TriangleMeshParts::~TriangleMeshParts() = default;

void TriangleMeshParts::Remove(btCompoundShape& compound, Part& part) {
  if (part.scaled) compound.removeChildShape(part.scaled.get());
  part.scaled.reset();
  part.tree.reset();
  part.array.reset();
  part.positions.clear();
  part.indices.clear();
  part.filled = false;
}

std::size_t TriangleMeshParts::Update(btCompoundShape& compound, const Mesh* mesh, const Vec3& scale, bool rebuildAll) {
  if (rebuildAll || !mesh)
    for (auto& part : parts_) Remove(compound, *part);
  if (!mesh) {
    parts_.clear();
    return 0;
  }
  std::vector<MeshPart> wanted = mesh->parts;
  if (wanted.empty()) wanted.push_back({0, static_cast<std::uint32_t>(mesh->triangles.size()), mesh->Revision()});
  while (parts_.size() > wanted.size()) {
    Remove(compound, *parts_.back());
    parts_.pop_back();
  }
  while (parts_.size() < wanted.size()) parts_.push_back(std::make_unique<Part>());

  const bool rescaled = scale != scale_;
  scale_ = scale;
  std::size_t rebuilt = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    Part& part = *parts_[i];
    const MeshPart& want = wanted[i];
    // A part that only moved within the index list (an earlier part grew or shrank) holds the
    // same triangles: its copy stays good.
    const bool same = part.filled && part.indexCount == want.indexCount && part.revision == want.revision;
    if (same) {
      if (rescaled && part.tree) {
        compound.removeChildShape(part.scaled.get());
        part.scaled = std::make_unique<btScaledBvhTriangleMeshShape>(part.tree.get(), ToBt(scale));
        compound.addChildShape(btTransform::getIdentity(), part.scaled.get());
      }
      continue;
    }
    Remove(compound, part);
    ++rebuilt;
    part.indexCount = want.indexCount;
    part.revision = want.revision;
    part.filled = true;

    // Copy the part's triangles, skipping any that index past the vertex list or hold non-finite points.
    const std::size_t end = std::min<std::size_t>(mesh->triangles.size(), std::size_t{want.firstIndex} + want.indexCount);
    for (std::size_t t = want.firstIndex; t + 3 <= end; t += 3) {
      const std::uint32_t* tri = &mesh->triangles[t];
      if (tri[0] >= mesh->vertices.size() || tri[1] >= mesh->vertices.size() || tri[2] >= mesh->vertices.size()) continue;
      const Vec3 corners[3] = {mesh->vertices[tri[0]], mesh->vertices[tri[1]], mesh->vertices[tri[2]]};
      if (!Finite(corners[0]) || !Finite(corners[1]) || !Finite(corners[2])) continue;
      for (const Vec3& v : corners) {
        part.indices.push_back(static_cast<int>(part.positions.size() / 3));
        part.positions.insert(part.positions.end(), {v.x, v.y, v.z});
      }
    }
    if (part.indices.empty()) continue;

    btIndexedMesh indexed;
    indexed.m_numTriangles = static_cast<int>(part.indices.size() / 3);
    indexed.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(part.indices.data());
    indexed.m_triangleIndexStride = 3 * sizeof(int);
    indexed.m_numVertices = static_cast<int>(part.positions.size() / 3);
    indexed.m_vertexBase = reinterpret_cast<const unsigned char*>(part.positions.data());
    indexed.m_vertexStride = 3 * sizeof(float);
    indexed.m_indexType = PHY_INTEGER;
    indexed.m_vertexType = PHY_FLOAT;
    part.array = std::make_unique<btTriangleIndexVertexArray>();
    part.array->addIndexedMesh(indexed, PHY_INTEGER);
    part.tree = std::make_unique<btBvhTriangleMeshShape>(part.array.get(), kQuantizedTrees);
    part.scaled = std::make_unique<btScaledBvhTriangleMeshShape>(part.tree.get(), ToBt(scale));
    compound.addChildShape(btTransform::getIdentity(), part.scaled.get());
  }
  return rebuilt;
}

}  // namespace engine::physics
