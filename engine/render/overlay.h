#pragma once
// What a layer above the renderer hands it to draw besides the scene's meshes, shadows and
// particles: textured, coloured quads, in the world (3D text) and on the screen (the UI). The
// renderer knows these quads, not the classes that made them.
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

struct OverlayQuad {
  Vec3 corners[4];  // counter-clockwise from the corner that shows uvMin
  Vec2 uvMin{0}, uvMax{1};
  Color color{1, 1, 1, 1};
};

// Quads that share one texture, drawn together.
struct OverlayBatch {
  std::shared_ptr<Texture> texture;  // empty: plain white
  bool coverage = false;             // the texture's red channel is the alpha (a font atlas)
  std::vector<OverlayQuad> quads;
};

class OverlayList {
 public:
  // Joins the last batch when that has the same texture and coverage, so that consecutive quads
  // with one texture go out in one draw while the order of drawing stays as added.
  void Add(const std::shared_ptr<Texture>& texture, bool coverage, const OverlayQuad& quad);
  const std::vector<OverlayBatch>& Batches() const { return batches_; }

 private:
  std::vector<OverlayBatch> batches_;
};

struct Overlay {
  OverlayList world;   // world units, seen through the main camera after the particles
  OverlayList screen;  // pixels with y up, over everything
};

}  // namespace engine
