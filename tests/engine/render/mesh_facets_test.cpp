#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh_facets.h"
#include "engine/render/primitives.h"

namespace {

using engine::Color;
using engine::HasFlatFacets;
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
// one normal and one colour take the per-corner path.
TEST(MeshFacetsTest, OnlyTrianglesWithOneNormalAndColourAtEveryCornerCount) {
  EXPECT_TRUE(HasFlatFacets(*engine::MakeCubeMesh(1)));
  EXPECT_FALSE(HasFlatFacets(*engine::MakeSphereMesh(0.5f, 8, 6)));
  EXPECT_FALSE(HasFlatFacets(*engine::MakeCylinderMesh(0.5f, 1, 8)));

  const Vec3 z(0, 0, -1), tilted(0, 0.6f, -0.8f);
  const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  EXPECT_TRUE(HasFlatFacets(Quad({}, {})));  // none given: one default for all
  // Each triangle may have its own: a crease between two with corners of their own.
  engine::Mesh creased = Quad({z, z, z, tilted}, {red, red, red, blue});
  creased.vertices.insert(creased.vertices.end(), {{1, 1, 0}, {0, 0, 0}});
  creased.normals.insert(creased.normals.end(), {tilted, tilted});
  creased.colors.insert(creased.colors.end(), {blue, blue});
  creased.triangles = {0, 1, 2, 5, 4, 3};
  EXPECT_TRUE(HasFlatFacets(creased));
  EXPECT_FALSE(HasFlatFacets(Quad({z, z, tilted, z}, {})));  // a smooth normal
  EXPECT_FALSE(HasFlatFacets(Quad({}, {red, red, blue, red})));  // a colour blend
  // A corner with a normal next to one without (which gets the default) is not one normal.
  EXPECT_FALSE(HasFlatFacets(Quad({z, z}, {})));
  // A triangle past the vertex list is never drawn.
  engine::Mesh broken = Quad({z, z, z, z}, {});
  broken.triangles.insert(broken.triangles.end(), {0, 1, 9});
  EXPECT_TRUE(HasFlatFacets(broken));
}

}  // namespace
