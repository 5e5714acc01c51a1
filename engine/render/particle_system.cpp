#include "engine/render/particle_system.h"

namespace engine {

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Stop(bool /*keepAlive*/) { playing_ = false; }

}  // namespace engine
