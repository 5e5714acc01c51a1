#pragma once
// Puts a diggable wall on a scene object, the one way the scene, the demo, the benchmarks and the
// tests make one: the face renderer with its dissolve brush, then the wall with a dissolving face
// and lit side walls. The wall builds its blocks and meshes when its creation handler runs.
#include <optional>

#include "engine/core/math.h"

class DestructibleTrunk;
namespace engine {
class SceneObject;
}

struct WallBuild {
  float blockSize = 1.0f;
  int resolutionX = 10;
  int resolutionY = 10;
  float depth = 1.0f;
  // The materials' own colour when not given.
  std::optional<engine::Color> faceColor{};
  std::optional<engine::Color> edgeColor{};
};

DestructibleTrunk& AddDestructibleWall(engine::SceneObject& object, const WallBuild& build = {});
