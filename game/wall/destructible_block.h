#pragma once
// One grid cell of the destructible wall: the material left in it as integer polygons (outer
// outlines counter-clockwise, holes clockwise) and its side walls, an extrusion of every outline
// from z = 0 to z = depth.
#include <cstdint>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

class DestructibleBlock {
 public:
  ClipperLib::Paths polygons;
  std::vector<engine::Vec3> subVertices;
  std::vector<engine::Vec2> subTexCoords;
  std::vector<engine::Vec3> subNormals;
  std::vector<std::uint32_t> subTriangles;
  // The polygon library gave this material back unchanged from a clip. It then gives it back so
  // from every digging clip whose box misses the material's, which may leave the block alone (a
  // material fresh from the library is not always such a fixed point). A new material clears it.
  bool settled = false;

  // Takes inPolygons as the new material and rebuilds the side walls: two vertices and two
  // triangles per outline point.
  void UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth);

  // Changes with every rebuild; the wall hands it to the edge mesh's part of this block.
  std::uint64_t Revision() const { return revision_; }
  // The box around subVertices; empty (all zero) without side walls.
  const engine::Bounds& SubBounds() const { return subBounds_; }

 private:
  std::uint64_t revision_ = 0;
  engine::Bounds subBounds_;
};
