#pragma once
// The CPU triangle rasteriser behind brush drawing into render textures.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Mesh;

// Fills every texel whose centre lies inside a triangle of the mesh (vertices mapped to texel
// coordinates by toTexels; x right, y up) with `value` in the channels of writeMask. Triangles that
// share an edge cover each texel along it exactly once; either winding is drawn. The rows are filled
// once each, from the crossings of the edges that do not cancel (the mesh's outline), so a fan costs
// what its outline does. One-byte targets
// take the alpha of `value` when writeMask enables alpha and are left alone otherwise. Returns the
// rectangle of texels written.
TexelRect RasterizeMesh(Texture& target, const Mesh& mesh, const Mat4& toTexels, std::uint32_t value, glm::bvec4 writeMask);

}  // namespace engine
