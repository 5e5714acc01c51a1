#pragma once
// A flat grid of xSize x ySize unit cells in the x-z plane, built on the first frame into the
// object's mesh filter: the water surface.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/mesh/mesh.h"

class SimpleWater : public engine::Component {
 public:
  // Cells along x and along z.
  int xSize = 10;
  int ySize = 10;
  std::vector<engine::Vec3> vertices;
  // Vertex (x, z) at index z * (xSize + 1) + x; WaterWaves may swap in the surface it shares.
  std::shared_ptr<engine::Mesh> mesh;

  // Builds the grid; a size below 1 logs an error and builds nothing.
  void Generate();

 protected:
  void OnFirstFrame() override { Generate(); }
};
