/*
 * Lays out the grid's vertices row by row, joins each cell's corners with two triangles and
 * stretches one texture across the whole surface. The component keeps its own flat copy of the
 * vertices beside the mesh.
 */
#include "game/props/simple_water.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_filter.h"

void SimpleWater::Generate() {
  // Without cells there is nothing to build, and the texture coordinates would divide by zero.
  if (xSize < 1 || ySize < 1) {
    engine::Log::Error("SimpleWater needs at least one cell along x and z, not " + std::to_string(xSize) + " x " +
                       std::to_string(ySize));
    return;
  }
  // A new mesh for each build, so a surface that other strips share through WaterWaves is not
  // rewritten.
  mesh = std::make_shared<engine::Mesh>();
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->mesh = mesh;

  // One more vertex than cells along x: 10 cells need 11 columns.
  const auto columns = static_cast<std::uint32_t>(xSize) + 1;
  vertices.clear();
  vertices.reserve(columns * (static_cast<std::size_t>(ySize) + 1));
  for (int z = 0; z <= ySize; ++z)
    for (int x = 0; x <= xSize; ++x) vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
  mesh->vertices = vertices;

  mesh->triangles.reserve(static_cast<std::size_t>(xSize) * static_cast<std::size_t>(ySize) * 6);
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(ySize); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(xSize); ++x) {
      const std::uint32_t v = z * columns + x;
      // With 11 columns, cell 0 gives (0, 11, 1) and (1, 11, 12), both wound to face +y.
      mesh->triangles.insert(mesh->triangles.end(), {v, v + columns, v + 1, v + 1, v + columns, v + columns + 1});
    }

  mesh->uv.reserve(vertices.size());
  for (const engine::Vec3& p : vertices)
    mesh->uv.emplace_back(p.x / static_cast<float>(xSize), p.z / static_cast<float>(ySize));
  mesh->RecalculateBounds();
  mesh->RecalculateNormals();
}
