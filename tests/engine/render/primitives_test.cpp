/*
 * Runs one parameterised check over generated cube, sphere, cylinder and cone meshes. A case pairs
 * a factory with the bounds its mesh must fill, and the test builds the mesh, compares array sizes
 * and bounds, then walks the index list three at a time. The initial assertion matters because an
 * empty index list would pass the winding loop without testing anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/primitives.h"

namespace {

using engine::Vec3;

struct ShapeCase {
  std::string name;
  std::function<std::shared_ptr<engine::Mesh>()> make;
  Vec3 min, max;
};

class PrimitiveShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Bounds as documented, one normal and one texture coordinate per vertex, and every triangle wound
// so that its face normal agrees with the normals of its corners (what RecalculateNormals would give).
TEST_P(PrimitiveShapeTest, BoundsAndWindingAgreeWithTheNormals) {
  const ShapeCase& c = GetParam();
  const auto mesh = c.make();
  ASSERT_FALSE(mesh->triangles.empty());
  EXPECT_EQ(mesh->triangles.size() % 3, 0u);
  EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
  EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh->GetBounds().Min()[axis], c.min[axis], 1e-4f) << axis;
    EXPECT_NEAR(mesh->GetBounds().Max()[axis], c.max[axis], 1e-4f) << axis;
  }
  for (std::size_t i = 0; i < mesh->triangles.size(); i += 3) {
    const Vec3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
               d = mesh->vertices[mesh->triangles[i + 2]];
    // The cross product's length is twice the triangle's area, so a near-zero length means there
    // is no usable direction to compare.
    const Vec3 face = glm::cross(b - a, d - a);
    if (glm::length(face) < 1e-6f) continue;  // the poles' degenerate triangles
    for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, mesh->normals[mesh->triangles[i + k]]), 0) << c.name << " triangle " << i / 3;
  }
}

// The last argument turns the case name into part of the test name, so names must be unique and
// use only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShapeTest,
    ::testing::Values(ShapeCase{"cube", [] { return engine::MakeCubeMesh(2); }, Vec3(-1), Vec3(1)},
                      ShapeCase{"sphere", [] { return engine::MakeSphereMesh(0.5f, 8, 4); }, Vec3(-0.5f), Vec3(0.5f)},
                      ShapeCase{"cylinder", [] { return engine::MakeCylinderMesh(0.5f, 2, 4); }, Vec3(-0.5f, -1, -0.5f), Vec3(0.5f, 1, 0.5f)},
                      ShapeCase{"cone", [] { return engine::MakeConeMesh(1, 3, 4); }, Vec3(-1, 0, -1), Vec3(1, 3, 1)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
