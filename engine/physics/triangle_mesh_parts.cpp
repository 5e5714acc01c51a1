#include "engine/physics/triangle_mesh_parts.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>
#include <limits>

#include "engine/physics/bullet_math.h"
#include "engine/mesh/mesh.h"

namespace engine::physics {
namespace {

// A tree without quantized bounds builds in about half the time, which is what a refill pays.
constexpr bool kQuantizedTrees = false;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A part's tree nodes, rebuilt in place: their storage outlives a rebuild, and the leaves are
// reserved at once instead of growing triangle by triangle.
class PartBvh : public btOptimizedBvh {
 public:
  void Rebuild(btStridingMeshInterface& mesh, int triangles, const btVector3& lo, const btVector3& hi) {
    m_leafNodes.reserve(triangles);
    build(&mesh, kQuantizedTrees, lo, hi);
  }
};

// A part's triangle shape over a tree it does not own, told its box instead of walking the
// triangles for it. The tree is built at the first walk after a refill, not at the refill: a dig
// refills the parts it cut on every step, and most of them are never walked before the next one.
// Every contact and trigger test walks the triangles through processAllTriangles; Bullet's ray and
// sweep tests read the tree directly, and this engine does not use them.
class PartShape : public btBvhTriangleMeshShape {
 public:
  PartShape(btTriangleIndexVertexArray& mesh, PartBvh& bvh)
      : btBvhTriangleMeshShape(&mesh, kQuantizedTrees, false), mesh_(mesh), bvh_(bvh) {
    setOptimizedBvh(&bvh);
  }
  // The mesh's triangles or box changed: the tree waits for the next walk.
  void Refilled(const btVector3& lo, const btVector3& hi) {
    m_localAabbMin = lo;
    m_localAabbMax = hi;
    treeStale_ = true;
  }
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override {
    if (treeStale_) {
      bvh_.Rebuild(mesh_, mesh_.getIndexedMeshArray()[0].m_numTriangles, m_localAabbMin, m_localAabbMax);
      treeStale_ = false;
    }
    btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
  }

 private:
  btTriangleIndexVertexArray& mesh_;
  PartBvh& bvh_;
  mutable bool treeStale_ = true;
};

// A compound whose box is set from outside: Bullet's recalculation asks every child for its box,
// where the parts keep theirs and only the changed ones need asking again.
class PartCompound : public btCompoundShape {
 public:
  void SetLocalBox(const btVector3& lo, const btVector3& hi) {
    m_localAabbMin = lo;
    m_localAabbMax = hi;
  }
};

}  // namespace

struct TriangleMeshParts::ChildBox {
  btVector3 lo, hi;
};

struct TriangleMeshParts::Part {
  std::uint32_t indexCount = 0;
  std::uint64_t revision = 0;
  bool copied = false;  // holds the triangles of (indexCount, revision)
  bool stale = true;    // the shape does not hold the copy
  // Bullet reads these in place: they live as long as the tree.
  std::vector<float> positions;
  std::vector<int> indices;
  Vec3 lo{0}, hi{0};  // the copy's box, when it has triangles
  // Made at the first build and rebuilt in place after, so a refill allocates next to nothing and the
  // compound's child keeps pointing at the same shape.
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<PartBvh> bvh;
  std::unique_ptr<PartShape> tree;
  std::unique_ptr<btScaledBvhTriangleMeshShape> scaled;  // the tree at the object's scale, in the compound
  int child = -1;                                        // its index among the compound's children

  // Copies the part's triangles, skipping any that index past the vertex list or hold non-finite points.
  void Copy(const Mesh& mesh, const MeshPart& want) {
    indexCount = want.indexCount;
    revision = want.revision;
    copied = stale = true;
    const std::size_t end = std::min<std::size_t>(mesh.triangles.size(), std::size_t{want.firstIndex} + want.indexCount);
    const std::size_t count = end > want.firstIndex ? (end - want.firstIndex) / 3 * 3 : 0;
    positions.resize(3 * count);
    indices.resize(count);
    lo = Vec3(std::numeric_limits<float>::max());
    hi = Vec3(std::numeric_limits<float>::lowest());
    const std::size_t vertexCount = mesh.vertices.size();
    float* out = positions.data();
    std::size_t kept = 0;
    for (std::size_t t = want.firstIndex; t + 3 <= end; t += 3) {
      const std::uint32_t* tri = &mesh.triangles[t];
      if (tri[0] >= vertexCount || tri[1] >= vertexCount || tri[2] >= vertexCount) continue;
      const Vec3 corners[3] = {mesh.vertices[tri[0]], mesh.vertices[tri[1]], mesh.vertices[tri[2]]};
      if (!Finite(corners[0]) || !Finite(corners[1]) || !Finite(corners[2])) continue;
      for (const Vec3& v : corners) {
        indices[kept] = static_cast<int>(kept);
        ++kept;
        *out++ = v.x;
        *out++ = v.y;
        *out++ = v.z;
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
    }
    positions.resize(3 * kept);
    indices.resize(kept);
  }

  bool Empty() const { return indices.empty(); }

  // The shape over the copy, in place of the last one, its tree built when first walked; its box is
  // known, so Bullet need not walk the triangles for it.
  void HandOver(const Vec3& scale) {
    if (!array) {
      array = std::make_unique<btTriangleIndexVertexArray>();
      btIndexedMesh indexed;
      indexed.m_triangleIndexStride = 3 * sizeof(int);
      indexed.m_vertexStride = 3 * sizeof(float);
      indexed.m_indexType = PHY_INTEGER;
      indexed.m_vertexType = PHY_FLOAT;
      array->addIndexedMesh(indexed, PHY_INTEGER);
    }
    btIndexedMesh& indexed = array->getIndexedMeshArray()[0];
    indexed.m_numTriangles = static_cast<int>(indices.size() / 3);
    indexed.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    indexed.m_numVertices = static_cast<int>(positions.size() / 3);
    indexed.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    array->setPremadeAabb(ToBt(lo), ToBt(hi));
    if (!bvh) bvh = std::make_unique<PartBvh>();
    if (!tree) tree = std::make_unique<PartShape>(*array, *bvh);
    tree->Refilled(ToBt(lo), ToBt(hi));
    Scale(scale);
    stale = false;
  }

  void Scale(const Vec3& scale) {
    if (scaled) scaled->setLocalScaling(ToBt(scale));
    else scaled = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), ToBt(scale));
  }
};

TriangleMeshParts::TriangleMeshParts() = default;
std::unique_ptr<btCompoundShape> TriangleMeshParts::NewCompound() { return std::make_unique<PartCompound>(); }
TriangleMeshParts::~TriangleMeshParts() = default;

void TriangleMeshParts::Refresh(const Mesh* mesh, bool copyAll) {
  std::vector<MeshPart> whole;
  const std::vector<MeshPart>* wanted = &whole;
  if (mesh && mesh->parts.empty()) whole.push_back({0, static_cast<std::uint32_t>(mesh->triangles.size()), mesh->Revision()});
  else if (mesh) wanted = &mesh->parts;
  // Parts past the new count wait for Update to take their trees out of the compound.
  while (parts_.size() > wanted->size()) {
    retired_.push_back(std::move(parts_.back()));
    parts_.pop_back();
  }
  while (parts_.size() < wanted->size()) parts_.push_back(std::make_unique<Part>());

  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    Part& part = *parts_[i];
    const MeshPart& want = (*wanted)[i];
    // A part that only moved within the index list (an earlier part grew or shrank) holds the
    // same triangles: its copy stays good.
    const bool same = !copyAll && part.copied && part.indexCount == want.indexCount && part.revision == want.revision;
    if (!same) part.Copy(*mesh, want);
    if (!part.Empty()) {
      lo = glm::min(lo, part.lo);
      hi = glm::max(hi, part.hi);
    }
  }
  bounds_ = lo.x <= hi.x ? Bounds::FromMinMax(lo, hi) : Bounds{};
}

bool TriangleMeshParts::DropChild(btCompoundShape& compound, Part& part) {
  if (part.child < 0) return false;
  const int last = compound.getNumChildShapes() - 1;
  // The compound moves its last child into the freed slot.
  compound.removeChildShapeByIndex(part.child);
  childBoxes_[static_cast<std::size_t>(part.child)] = childBoxes_.back();
  childBoxes_.pop_back();
  if (part.child != last)
    for (auto* list : {&parts_, &retired_})
      for (auto& other : *list)
        if (other->child == last) other->child = part.child;
  part.child = -1;
  return true;
}

std::size_t TriangleMeshParts::Update(btCompoundShape& compound, const Vec3& scale) {
  const bool rescaled = scale != scale_;
  scale_ = scale;
  bool changed = false;
  for (auto& part : retired_) changed |= DropChild(compound, *part);
  retired_.clear();
  std::size_t rebuilt = 0;
  for (auto& owned : parts_) {
    Part& part = *owned;
    if (part.stale) {
      ++rebuilt;
      if (part.Empty()) {
        // The tree stays for the part's next triangles.
        changed |= DropChild(compound, part);
        part.stale = false;
        continue;
      }
      part.HandOver(scale);
    } else if (rescaled && part.child >= 0) {
      part.Scale(scale);
    } else {
      continue;
    }
    changed = true;
    ChildBox box;
    part.scaled->getAabb(btTransform::getIdentity(), box.lo, box.hi);
    if (part.child < 0) {
      part.child = compound.getNumChildShapes();
      compound.addChildShape(btTransform::getIdentity(), part.scaled.get());
      childBoxes_.push_back(box);
      continue;
    }
    childBoxes_[static_cast<std::size_t>(part.child)] = box;
    // In place: the child keeps its slot and its node in the compound's tree gets the new box.
    btCompoundShapeChild& child = compound.getChildList()[part.child];
    child.m_childShape = part.scaled.get();
    child.m_childShapeType = part.scaled->getShapeType();
    child.m_childMargin = part.scaled->getMargin();
    compound.updateChildTransform(part.child, btTransform::getIdentity(), false);
  }
  if (changed) SetCompoundBox(compound);
  return rebuilt;
}

void TriangleMeshParts::SetCompoundBox(btCompoundShape& compound) const {
  // The same start and comparisons, child by child in the compound's order, as Bullet's
  // recalculateLocalAabb: the box comes out bit for bit the same.
  const btScalar large(BT_LARGE_FLOAT);
  btVector3 lo(large, large, large), hi(-large, -large, -large);
  for (const ChildBox& box : childBoxes_)
    for (int i = 0; i < 3; ++i) {
      if (lo[i] > box.lo[i]) lo[i] = box.lo[i];
      if (hi[i] < box.hi[i]) hi[i] = box.hi[i];
    }
  static_cast<PartCompound&>(compound).SetLocalBox(lo, hi);
}

}  // namespace engine::physics
