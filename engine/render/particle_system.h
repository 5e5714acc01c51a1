#pragma once
// A CPU particle system: bursts of particles with a lifetime, a velocity spread, gravity and a colour
// that fades from start to end. Particles live in world space; the renderer draws them as
// camera-facing squares.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();

  int burstCount = 30;      // emitted at once by Play
  float emissionRate = 0;   // particles per second while emitting, after the burst
  float duration = 1;       // seconds of emission per Play
  bool loop = false;        // emit until stopped
  bool playOnAwake = false;
  float lifetime = 1.2f;
  float startSpeed = 4;
  float speedSpread = 0.3f;  // fraction of startSpeed drawn at random either way
  float spreadAngle = 35;    // degrees around the transform's up axis; 180 throws in every direction
  Vec3 gravity{0, -9.81f, 0};
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float startSize = 0.15f;
  float endSize = 0.05f;
  int maxParticles = 1000;

  void Play();
  // Stops emitting; live particles are cleared too unless keepAlive.
  void Stop(bool keepAlive = false);
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  void Emit(int count);
  void Clear() { particles_.clear(); }

  const std::vector<Particle>& Particles() const { return particles_; }
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void OnActivate() override;
  void OnFrame() override;

 private:
  std::vector<Particle> particles_;
  std::minstd_rand random_;
  bool emitting_ = false;
  float emitTime_ = 0;
  float emitCarry_ = 0;
};

}  // namespace engine
