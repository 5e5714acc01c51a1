/*
 * Finds a scene's water surface by exact grid size and wave settings, and clears out dead entries
 * only when it has to add one.
 */
#include "game/props/water_surfaces.h"

#include "engine/core/scene.h"
#include "game/props/simple_water.h"
#include "game/props/water_waves.h"

WaterSurfaces& WaterSurfaces::Of(engine::Scene& scene) { return scene.Local<WaterSurfaces>(); }

WaterSurfaces::Surface& WaterSurfaces::Shared(const SimpleWater& water, const WaterWaves& waves) {
  for (Surface& s : surfaces_)
    if (s.xSize == water.xSize && s.ySize == water.ySize && s.amplitude == waves.Amplitude && s.wavelength == waves.Wavelength &&
        s.speed == waves.Speed && !s.mesh.expired())
      return s;
  std::erase_if(surfaces_, [](const Surface& s) { return s.mesh.expired(); });
  // The caller must fill in the empty mesh. The reference holds only until a later call changes
  // the vector.
  return surfaces_.emplace_back(Surface{water.xSize, water.ySize, waves.Amplitude, waves.Wavelength, waves.Speed, {}, -1, {}, {}});
}
