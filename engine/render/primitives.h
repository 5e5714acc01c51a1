#pragma once
// Simple meshes built in code.
#include <memory>

#include "engine/core/math.h"
#include "engine/mesh/mesh.h"

namespace engine {

// A cube of side `size` centred on the origin, with flat normals and per-face texture coordinates.
std::shared_ptr<Mesh> MakeCubeMesh(float size = 1);
// A rectangle in the x-y plane centred on the origin, facing -z; texture coordinate (0, 0) at its
// lower-left corner, (1, 1) at its upper-right.
std::shared_ptr<Mesh> MakeQuadMesh(const Vec2& size);
// A sphere centred on the origin with smooth normals: `segments` around the y axis, `rings` from pole to pole.
std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments = 24, int rings = 12);
// A capped cylinder along the y axis, centred on the origin.
std::shared_ptr<Mesh> MakeCylinderMesh(float radius, float height, int segments = 24);
// A cone standing on the x-z plane: its base circle around the origin, its apex at (0, height, 0).
std::shared_ptr<Mesh> MakeConeMesh(float radius, float height, int segments = 16);

}  // namespace engine
