#pragma once
// Whether each triangle of a mesh has one normal and one colour at its three corners: a faceted,
// flat-coloured surface that the renderer lights once per corner instead of once per pixel, with
// the same picture.
#include "engine/mesh/mesh.h"

namespace engine {

// A mesh without normals (colours) has one for all its corners. Triangles with a corner past the
// vertex list are not drawn and do not count.
bool HasFlatFacets(const Mesh& mesh);

}  // namespace engine
