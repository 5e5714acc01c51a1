#pragma once
// A bomb showing its size, drawn once from the possible sizes at its first activation and kept.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text_3d.h"

class Bomb : public engine::Component {
 public:
  std::vector<int> _possibleSizes{1, 2, 3};
  // 0: not chosen yet.
  int Size = 0;
  // May be absent.
  engine::Ref<engine::ui::Text3D> _text;
  // The bomb's visible parts.
  engine::Ref<engine::SceneObject> _bombGroup;
  // Hidden while the bomb is whole.
  engine::Ref<engine::ParticleSystem> _explosion;

  // Shows Size as a decimal integer.
  void RefreshText();

 protected:
  void OnActivate() override;
};
