#include "game/props/water_waves.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/bounds.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/props/simple_water.h"

namespace {

// Every strip of water built from the same grid shows the same surface at one moment, and a road
// carries dozens of them: the surfaces computed lately are kept, so each one is computed once.
struct Surface {
  float time = -1, amplitude = 0, wavelength = 0, speed = 0;
  std::vector<engine::Vec3> flat;
  std::vector<std::uint32_t> triangles;
  std::vector<engine::Vec3> vertices, normals;
  engine::Bounds bounds;
};

std::array<Surface, 4>& RecentSurfaces() {
  static std::array<Surface, 4> surfaces;
  return surfaces;
}

}  // namespace

void WaterWaves::OnFrame() {
  auto* water = GetComponent<SimpleWater>();
  if (!water || !water->mesh || water->mesh->vertices.size() != water->vertices.size() || Wavelength <= 0) return;
  engine::Mesh& mesh = *water->mesh;
  mesh.dynamic = true;
  const float time = engine::Time::TimeSinceStart();
  auto& recent = RecentSurfaces();
  for (const Surface& s : recent) {
    if (s.time == time && s.amplitude == Amplitude && s.wavelength == Wavelength && s.speed == Speed &&
        s.flat == water->vertices && s.triangles == mesh.triangles) {
      mesh.vertices = s.vertices;
      mesh.normals = s.normals;
      mesh.SetBounds(s.bounds);
      mesh.MarkChanged();
      return;
    }
  }
  const float k = glm::two_pi<float>() / Wavelength;
  const float phase = k * Speed * time;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const engine::Vec3& flat = water->vertices[i];
    // Two crossing waves, so the surface does not roll in straight lines.
    mesh.vertices[i].y = Amplitude * (std::sin(k * flat.x - phase) + 0.5f * std::sin(k * 0.7f * (flat.x + flat.z) + phase * 0.8f));
  }
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.MarkChanged();
  static std::size_t next = 0;
  recent[next] = {time, Amplitude, Wavelength, Speed, water->vertices, mesh.triangles, mesh.vertices, mesh.normals, mesh.GetBounds()};
  next = (next + 1) % recent.size();
}
