#pragma once
// Outlines in a warning colour over each sensor of the bump figure that still touches the wall's edge:
// the limbs of the pose still blocking, which keep the wall from rushing, each drawn as its sensor's
// capsule is seen from the camera. They are drawn on the
// screen canvas, so neither a gem in the hole nor the character's own body hides them. They show
// while the frozen pose is being tested: faint on a far wall not yet dug (a thin limb's outline reads
// where the limb itself barely does), stronger once the player has dug into it, and strongest as it
// comes near. While no one sees the frames they are shown and hidden but not placed.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

class BumpManager;
namespace engine {
class CapsuleCollider;
}

class BlockerMarks : public engine::Component {
 public:
  engine::Ref<BumpManager> bump;
  // One per sensor of `bump`, in its order; children of this object. Each shows a ring sliced in
  // nine: its quarter-circle corners are sized to the capsule's radius, its middle stretches along it.
  std::vector<engine::Ref<engine::ui::Image>> marks;
  engine::Color color{1, 0.12f, 0.08f, 1};
  // Canvas units: the narrowest an outline is drawn.
  float minRadius = 7;
  // Distances of the wall from the character over which an undug wall's marks grow from faint to full.
  float fadeInFrom = 9;
  float fadeInTo = 5;

  bool IsShown(std::size_t sensor) const;

 protected:
  void OnAfterUpdate() override;

 private:
  // 0 (hidden) to 1: how strongly the marks show on this frame.
  float Strength() const;
  void Place(engine::ui::Image& mark, const engine::CapsuleCollider& capsule, float alpha) const;
  // The z of the wall face the silhouette is on: the sensors stand in the wall's middle.
  float FaceZ() const;
};
