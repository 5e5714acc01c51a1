/*
 * Lowers a point by _CurveStrength times the square of its z distance from the eye, or raises it
 * back: strength 0.01 at 20 units gives 4.
 */
#include "engine/render/world_bend.h"

#include "engine/render/graphics.h"

namespace engine {
namespace {

float Drop(const Vec3& point, const Vec3& eye) {
  const float dz = point.z - eye.z;
  return Shader::GetGlobalFloat("_CurveStrength") * dz * dz;
}

}  // namespace

Vec3 Bent(const Vec3& world, const Vec3& eye) { return {world.x, world.y - Drop(world, eye), world.z}; }

Vec3 Unbent(const Vec3& drawn, const Vec3& eye) { return {drawn.x, drawn.y + Drop(drawn, eye), drawn.z}; }

}  // namespace engine
