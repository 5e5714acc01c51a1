#pragma once
// The renderer bends the world down with distance ahead of the camera, by the global shader float
// "_CurveStrength" (the world shaders' Bend does the same on the GPU). Whatever must meet the
// picture, a touch on a drawn wall or a mark over a drawn limb, goes through the same bend.
#include "engine/core/math.h"

namespace engine {

// Where `world` is drawn when seen from `eye`.
Vec3 Bent(const Vec3& world, const Vec3& eye);
// The world point drawn at `drawn` when seen from `eye`: the bend moves points only in y, by an
// amount that depends only on z, so this undoes Bent exactly.
Vec3 Unbent(const Vec3& drawn, const Vec3& eye);

}  // namespace engine
