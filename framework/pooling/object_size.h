#pragma once
// The size of an object in world units as its own collider, else its own renderer, bounds it.
#include <optional>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace QuarnelEngine::Scripts::Pooling {

// Null when the object itself carries neither (its children are not looked at).
std::optional<engine::Vec3> MeasureSize(const engine::SceneObject& object);

}  // namespace QuarnelEngine::Scripts::Pooling
