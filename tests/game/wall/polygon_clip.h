#pragma once
// A clip shape for tests: a fixed world outline, its bounding box, and an overlap test that
// always answers yes (the polygon library decides).
#include <vector>

#include "game/wall/i_clip.h"
#include "game/wall/vector_ex.h"

class PolygonClip : public IClip {
 public:
  explicit PolygonClip(const std::vector<engine::Vec2>& outline) {
    bounds_.lowerPoint = bounds_.upperPoint = outline.front();
    for (const auto& p : outline) {
      vertices_.push_back(VectorEx::ToVector2i(p));
      bounds_.lowerPoint = glm::min(bounds_.lowerPoint, p);
      bounds_.upperPoint = glm::max(bounds_.upperPoint, p);
      mesh_.vertices.emplace_back(p.x, p.y, 0.0f);
    }
  }
  // Clockwise axis-aligned rectangle.
  static PolygonClip Rect(engine::Vec2 lo, engine::Vec2 hi) {
    return PolygonClip({{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}});
  }

  ClipBounds GetBounds() const override { return bounds_; }
  const std::vector<ClipperLib::IntPoint>& GetVertices() const override { return vertices_; }
  const engine::Mesh& GetMesh() const override { return mesh_; }
  bool CheckBlockOverlapping(const engine::Vec2&, float) const override {
    ++overlapQueries;
    return true;
  }

  mutable int overlapQueries = 0;

 private:
  ClipBounds bounds_;
  std::vector<ClipperLib::IntPoint> vertices_;
  engine::Mesh mesh_;
};
