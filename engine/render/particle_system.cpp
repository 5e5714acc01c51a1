/*
 * Simulates particles on the CPU. Play starts the emission clock and throws the burst; OnFrame
 * then moves and ages the particles, drops the expired ones and emits new ones at the steady rate.
 * Both ways of emitting go through Emit, which holds the maxParticles limit.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// Its own random stream: effects must not shift the game's seeded random draws.
ParticleSystem::ParticleSystem() : random_(static_cast<std::uint32_t>(InstanceId() * 2654435761u + 1)) {}

// Particles still alive from an earlier Play stay and count toward maxParticles.
void ParticleSystem::Play() {
  emitting_ = true;
  emitTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool keepAlive) {
  emitting_ = false;
  if (!keepAlive) particles_.clear();
}

void ParticleSystem::OnActivate() {
  if (playOnAwake) Play();
}

// Particles beyond maxParticles are dropped, not postponed.
void ParticleSystem::Emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform& t = GetTransform();
  const Vec3 origin = t.GetPosition();
  const Quat rotation = t.GetRotation();
  const float maxAngle = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap around +y.
    const float cosA = 1 - unit(random_) * (1 - std::cos(maxAngle));
    // Rounding could push the difference just below zero, where the root is not a number.
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    const float phi = unit(random_) * 6.2831853f;
    const Vec3 dir(sinA * std::cos(phi), cosA, sinA * std::sin(phi));
    // With startSpeed 4 and speedSpread 0.3, speeds run from 2.8 to 5.2.
    const float speed = startSpeed * (1 + speedSpread * (2 * unit(random_) - 1));
    particles_.push_back({origin, rotation * dir * speed, 0, lifetime});
  }
}

void ParticleSystem::OnFrame() {
  const float dt = Time::DeltaTime();
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // Removing before emitting frees room under maxParticles for this frame's new particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  emitTime_ += dt;
  if (!loop && emitTime_ >= duration) {
    emitting_ = false;
    return;
  }
  // The fraction is carried to the next frame, so low rates still emit: 10 per second at 0.25 s
  // gives 2.5, so 2 now and 3 next time.
  emitCarry_ += emissionRate * dt;
  const int whole = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(whole);
  Emit(whole);
}

Color ParticleSystem::ColorOf(const Particle& p) const { return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f)); }
float ParticleSystem::SizeOf(const Particle& p) const { return glm::mix(startSize, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f)); }

}  // namespace engine
