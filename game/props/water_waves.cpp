#include "game/props/water_waves.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/props/simple_water.h"

void WaterWaves::OnFrame() {
  auto* water = GetComponent<SimpleWater>();
  if (!water || !water->mesh || water->mesh->vertices.size() != water->vertices.size() || Wavelength <= 0) return;
  engine::Mesh& mesh = *water->mesh;
  mesh.dynamic = true;
  const float k = glm::two_pi<float>() / Wavelength;
  const float phase = k * Speed * engine::Time::TimeSinceStart();
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const engine::Vec3& flat = water->vertices[i];
    // Two crossing waves, so the surface does not roll in straight lines.
    mesh.vertices[i].y = Amplitude * (std::sin(k * flat.x - phase) + 0.5f * std::sin(k * 0.7f * (flat.x + flat.z) + phase * 0.8f));
  }
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.MarkChanged();
}
