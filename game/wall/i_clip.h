#pragma once
// A clip shape as the wall sees it.
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/math.h"
#include "engine/mesh/mesh.h"
#include "game/wall/clip_bounds.h"

class IClip {
 public:
  virtual ~IClip() = default;
  virtual ClipBounds GetBounds() const = 0;
  // The closed outline in world integer coordinates.
  virtual const std::vector<ClipperLib::IntPoint>& GetVertices() const = 0;
  // The triangulated shape in world x, y: the brush that paints the wall face.
  virtual const engine::Mesh& GetMesh() const = 0;
  // True when the shape may touch the square block of side `size` centred at world point `p`;
  // may be conservative, the polygon clipper does the exact work.
  virtual bool CheckBlockOverlapping(const engine::Vec2& p, float size) const = 0;
};
