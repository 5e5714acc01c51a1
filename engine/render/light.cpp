/*
 * Picks the first enabled light the scene search returns, or null without a runtime, and aims it
 * along its transform's forward axis.
 */
#include "engine/render/light.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

Light* Light::Main() {
  if (!Runtime::Exists()) return nullptr;
  for (Light* l : Runtime::Current().GetScene().FindAllOfType<Light>())
    if (l->IsEnabled()) return l;
  return nullptr;
}

Vec3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace engine
