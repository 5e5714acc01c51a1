#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

Light* Light::Main() {
  if (!Engine::Exists()) return nullptr;
  for (Light* l : Engine::Current().GetScene().FindAllOfType<Light>())
    if (l->IsEnabled()) return l;
  return nullptr;
}

Vec3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace engine
