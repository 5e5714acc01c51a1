/*
 * Picks the camera a frame is drawn from and converts points between world space and screen
 * pixels. Both conversions are worked out directly from the vertical field of view and the screen
 * size; the bend is applied before projecting and taken off after unprojecting.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/world_bend.h"

namespace engine {

// Null when there is no runtime or no enabled camera, so callers must check.
Camera* Camera::Main() {
  if (!Runtime::Exists()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : Runtime::Current().GetScene().FindAllOfType<Camera>()) {
    if (!c->IsEnabled()) continue;
    if (c->GetSceneObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Leaving the scale out keeps camera-space z a distance in world units.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.GetPosition()) * glm::mat4_cast(t.GetRotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
  // Left-handed because the camera looks along +z; depth maps to GL's -1..1.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 local = Vec3(WorldToCameraMatrix() * Vec4(Bent(world, GetTransform().GetPosition()), 1));
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point on the camera plane has no screen position; keep it finite.
  const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
  const float ndcX = local.x / (depth * tanHalf * Aspect());
  const float ndcY = local.y / (depth * tanHalf);
  // With a 90 degree view, local (0, 5, 10) gives ndcY 0.5, which is y = 450 on a 600-pixel-high
  // screen. The z returned is the unclamped one, negative behind the camera.
  return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::Width()), (ndcY + 1) * 0.5f * static_cast<float>(Screen::Height()), local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2 - 1;
  const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2 - 1;
  const Vec3 local(ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z);
  const Transform& t = GetTransform();
  return Unbent(t.GetPosition() + t.GetRotation() * local, t.GetPosition());
}

}  // namespace engine
