#pragma once
// Marks the moment the dance freezes in its pose before a wall: a bright snap and a burst of
// sparkles from the pose on the wall, so the player knows the silhouette is ready to dig.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"

namespace QuarnelEngine::Scripts::Managers {
struct Sound;
}

class FreezeCue : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> sparkle;
  std::shared_ptr<QuarnelEngine::Scripts::Managers::Sound> sound;

 protected:
  void OnAfterUpdate() override;

 private:
  bool frozen_ = false;
};
