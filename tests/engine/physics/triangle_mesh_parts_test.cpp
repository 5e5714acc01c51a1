// The parts set the compound's box from the boxes they keep of its children: it must be the box
// Bullet's own recalculation finds, bit for bit, through every kind of refill.
#include "engine/physics/triangle_mesh_parts.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/mesh/mesh.h"

namespace physics_test {
namespace {

using engine::Vec3;

// n parts of one triangle each, spread over a few units with signed-zero corners among them.
engine::Mesh Triangles(int n, std::mt19937& random) {
  std::uniform_real_distribution<float> along(-3, 3);
  engine::Mesh mesh;
  for (int i = 0; i < n; ++i) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {Vec3(along(random), along(random), -0.0f), Vec3(along(random), 0.0f, along(random)),
                                               Vec3(along(random), along(random), along(random))});
    mesh.parts.push_back({static_cast<std::uint32_t>(mesh.triangles.size()), 3, 1});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2});
  }
  return mesh;
}

void ExpectBulletsBox(btCompoundShape& compound, const std::string& when) {
  btVector3 lo, hi, wantLo, wantHi;
  compound.getAabb(btTransform::getIdentity(), lo, hi);
  compound.recalculateLocalAabb();
  compound.getAabb(btTransform::getIdentity(), wantLo, wantHi);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lo[i], wantLo[i]) << when;
    EXPECT_EQ(hi[i], wantHi[i]) << when;
  }
}

TEST(TriangleMeshParts, KeepTheCompoundsBoxAsBulletWouldRecalculateIt) {
  std::mt19937 random(5);
  engine::Mesh mesh = Triangles(30, random);
  engine::physics::TriangleMeshParts parts;
  auto compound = engine::physics::TriangleMeshParts::NewCompound();
  parts.Refresh(&mesh, true);
  parts.Update(*compound, Vec3(1));
  ExpectBulletsBox(*compound, "first fill");

  std::uniform_int_distribution<std::size_t> anyPart(0, mesh.parts.size() - 1);
  std::uniform_real_distribution<float> along(-4, 4);
  for (int round = 0; round < 40; ++round) {
    // Parts move, empty out and come back (children leave the compound, the last one taking the
    // freed slot, and rejoin at its end); now and then the scale changes or the mesh loses parts.
    for (int k = 0; k < 6; ++k) {
      engine::MeshPart& part = mesh.parts[anyPart(random)];
      part.indexCount = k % 3 == 0 ? 0 : 3;
      ++part.revision;
      mesh.vertices[mesh.triangles[part.firstIndex]] = Vec3(along(random), along(random), along(random));
    }
    if (round % 7 == 3) mesh.parts.pop_back();
    parts.Refresh(&mesh, false);
    parts.Update(*compound, round % 5 == 4 ? Vec3(2, 0.5f, 1) : Vec3(1));
    ExpectBulletsBox(*compound, "round " + std::to_string(round));
  }
  parts.Refresh(nullptr, false);
  parts.Update(*compound, Vec3(1));
  ExpectBulletsBox(*compound, "emptied");
}

}  // namespace
}  // namespace physics_test
