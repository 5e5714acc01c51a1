#pragma once
// Simple meshes built in code.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

// A cube of side `size` centred on the origin, with flat normals and per-face texture coordinates.
std::shared_ptr<Mesh> MakeCubeMesh(float size = 1);
// A rectangle in the x-y plane centred on the origin, facing -z; texture coordinate (0, 0) at its
// lower-left corner, (1, 1) at its upper-right.
std::shared_ptr<Mesh> MakeQuadMesh(const Vec2& size);

}  // namespace engine
