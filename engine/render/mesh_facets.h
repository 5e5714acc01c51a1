#pragma once
// Whether each triangle of a mesh has one normal, and one colour, at its three corners: a faceted,
// flat-coloured surface that the renderer lights once per corner instead of once per pixel, with
// the same picture.
#include "engine/mesh/mesh.h"

namespace engine {

struct MeshFacets {
  bool normals = true;  // every triangle has one normal (a mesh without normals has one for all)
  bool colors = true;   // every triangle has one colour (a mesh without colours is white)
};

// Triangles with a corner past the vertex list are not drawn and do not count.
MeshFacets FacetsOf(const Mesh& mesh);

}  // namespace engine
