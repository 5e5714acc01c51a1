#include "game/props/water_waves.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_filter.h"
#include "game/props/simple_water.h"
#include "game/props/water_surfaces.h"

namespace {

using Surface = WaterSurfaces::Surface;

// Face normals summed at each vertex, as Mesh::RecalculateNormals gives them, written out for a
// grid of unit cells whose vertices only move up and down: two triangles per cell, (v, v + columns,
// v + 1) and (v + 1, v + columns, v + columns + 1).
void GridNormals(engine::Mesh& mesh, std::size_t columns, std::size_t rows) {
  std::vector<engine::Vec3>& normals = mesh.normals;
  normals.assign(mesh.vertices.size(), engine::Vec3(0));
  for (std::size_t z = 0; z + 1 < rows; ++z)
    for (std::size_t x = 0; x + 1 < columns; ++x) {
      const std::size_t v = z * columns + x;
      const float y00 = mesh.vertices[v].y, y10 = mesh.vertices[v + 1].y;
      const float y01 = mesh.vertices[v + columns].y, y11 = mesh.vertices[v + columns + 1].y;
      const engine::Vec3 first(y00 - y10, 1, y00 - y01), second(y01 - y11, 1, y10 - y11);
      normals[v] += first;
      normals[v + 1] += first + second;
      normals[v + columns] += first + second;
      normals[v + columns + 1] += second;
    }
  for (engine::Vec3& n : normals) n /= glm::length(n);
}

void Lift(Surface& surface, engine::Mesh& mesh, float time) {
  const float k = glm::two_pi<float>() / surface.wavelength;
  const float phase = k * surface.speed * time;
  const auto columns = static_cast<std::size_t>(surface.xSize) + 1;
  const auto rows = static_cast<std::size_t>(surface.ySize) + 1;
  // Two crossing waves, so the surface does not roll in straight lines. Vertex (x, z) of the grid
  // stands at x, 0, z: each wave's height repeats along a column or a diagonal.
  surface.alongX.resize(columns);
  for (std::size_t x = 0; x < columns; ++x) surface.alongX[x] = std::sin(k * static_cast<float>(x) - phase);
  surface.alongDiagonals.resize(columns + rows - 1);
  for (std::size_t d = 0; d < surface.alongDiagonals.size(); ++d)
    surface.alongDiagonals[d] = std::sin(k * 0.7f * static_cast<float>(d) + phase * 0.8f);
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  for (std::size_t z = 0; z < rows; ++z)
    for (std::size_t x = 0; x < columns; ++x) {
      const float y = surface.amplitude * (surface.alongX[x] + 0.5f * surface.alongDiagonals[x + z]);
      mesh.vertices[z * columns + x].y = y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
  GridNormals(mesh, columns, rows);
  mesh.SetBounds(engine::Bounds::FromMinMax({0, low, 0}, {static_cast<float>(surface.xSize), high, static_cast<float>(surface.ySize)}));
  mesh.MarkChanged();
  surface.time = time;
}

}  // namespace

void WaterWaves::OnFrame() {
  if (!engine::Runtime::Current().FramesSeen()) return;
  if (!water_) water_ = GetComponent<SimpleWater>();
  SimpleWater* water = water_.Get();
  if (!water || !water->mesh || Wavelength <= 0) return;
  const auto grid = (static_cast<std::size_t>(water->xSize) + 1) * (static_cast<std::size_t>(water->ySize) + 1);
  if (water->mesh->vertices.size() != grid) return;
  Surface& surface = WaterSurfaces::Of(GetSceneObject().GetScene()).Shared(*water, *this);
  std::shared_ptr<engine::Mesh> mesh = surface.mesh.lock();
  if (!mesh) {
    mesh = std::make_shared<engine::Mesh>(*water->mesh);
    mesh->dynamic = true;
    surface.mesh = mesh;
  }
  if (water->mesh != mesh) {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter && filter->mesh == water->mesh) filter->mesh = mesh;
    water->mesh = mesh;
  }
  const float time = engine::Time::TimeSinceStart();
  if (surface.time != time) Lift(surface, *mesh, time);
}
