#pragma once
// The scene's shared water surfaces: every strip of one grid size under the same waves shows the
// same surface, and the road carries two strips a piece, so they share one mesh, lifted once for
// each moment. Each scene keeps its own (Scene::Local), so the surfaces go with their scene.
#include <memory>
#include <vector>

#include "engine/mesh/mesh.h"

namespace engine {
class Scene;
}
class SimpleWater;
class WaterWaves;

class WaterSurfaces {
 public:
  struct Surface {
    int xSize = 0, ySize = 0;
    float amplitude = 0, wavelength = 0, speed = 0;
    std::weak_ptr<engine::Mesh> mesh;
    float time = -1;  // the moment it was last lifted for
    // The waves' heights along the grid's columns and along its diagonals (x + z).
    std::vector<float> alongX, alongDiagonals;
  };

  static WaterSurfaces& Of(engine::Scene& scene);
  // The surface of this grid under these waves, kept while a mesh of it lives.
  Surface& Shared(const SimpleWater& water, const WaterWaves& waves);

 private:
  std::vector<Surface> surfaces_;
};
