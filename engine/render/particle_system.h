#pragma once
// A CPU particle system: bursts of particles with a lifetime, a velocity spread, gravity and a colour.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  void Play();
  // Stops emitting; live particles are cleared too unless keepAlive.
  void Stop(bool keepAlive = false);
  bool IsPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace engine
