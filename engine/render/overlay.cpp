/*
 * Groups quads into batches by comparing with the last batch only: textures A, B, A give three
 * batches.
 */
#include "engine/render/overlay.h"

namespace engine {

void OverlayList::Add(const std::shared_ptr<Texture>& texture, bool coverage, const OverlayQuad& quad) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().coverage != coverage)
    batches_.push_back({texture, coverage, {}});
  batches_.back().quads.push_back(quad);
}

}  // namespace engine
