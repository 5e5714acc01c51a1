#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh_facets.h"
#include "engine/render/primitives.h"

namespace {

using engine::Color;
using engine::FacetsOf;
using engine::Vec3;

// Two triangles sharing an edge, with the given normals and colours per corner.
engine::Mesh Quad(std::vector<Vec3> normals, std::vector<Color> colors) {
  engine::Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  m.normals = std::move(normals);
  m.colors = std::move(colors);
  return m;
}

// A smooth surface lit per corner would change the picture: only meshes whose every triangle has
// one normal (one colour) take the per-corner path.
TEST(MeshFacetsTest, OnlyTrianglesWithOneNormalOrColourAtEveryCornerCount) {
  const engine::MeshFacets cube = FacetsOf(*engine::MakeCubeMesh(1));
  EXPECT_TRUE(cube.normals);
  EXPECT_TRUE(cube.colors);
  EXPECT_FALSE(FacetsOf(*engine::MakeSphereMesh(0.5f, 8, 6)).normals);
  EXPECT_FALSE(FacetsOf(*engine::MakeCylinderMesh(0.5f, 1, 8)).normals);

  const Vec3 z(0, 0, -1), tilted(0, 0.6f, -0.8f);
  const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  EXPECT_TRUE(FacetsOf(Quad({}, {})).normals);  // none given: one default for all
  EXPECT_TRUE(FacetsOf(Quad({}, {})).colors);
  // Each triangle may have its own: a crease between two with corners of their own.
  engine::Mesh creased = Quad({z, z, z, tilted}, {red, red, red, blue});
  creased.vertices.insert(creased.vertices.end(), {{1, 1, 0}, {0, 0, 0}});
  creased.normals.insert(creased.normals.end(), {tilted, tilted});
  creased.colors.insert(creased.colors.end(), {blue, blue});
  creased.triangles = {0, 1, 2, 5, 4, 3};
  EXPECT_TRUE(FacetsOf(creased).normals);
  EXPECT_TRUE(FacetsOf(creased).colors);
  const engine::Mesh smooth = Quad({z, z, tilted, z}, {red, red, blue, red});
  EXPECT_FALSE(FacetsOf(smooth).normals);
  EXPECT_FALSE(FacetsOf(smooth).colors);
  // A corner with a normal next to one without (which gets the default) is not one normal.
  EXPECT_FALSE(FacetsOf(Quad({z, z}, {})).normals);
  // A triangle past the vertex list is never drawn.
  engine::Mesh broken = Quad({z, z, z, z}, {});
  broken.triangles.insert(broken.triangles.end(), {0, 1, 9});
  EXPECT_TRUE(FacetsOf(broken).normals);
}

}  // namespace
