#pragma once
// A perspective camera looking along its transform's +z, with +y up and +x right. The conversions
// between screen pixels (y up, origin at the bottom-left) and world points are plain math on the
// screen size, so they work the same headless; they follow the world's bend (world_bend.h), so a
// screen point is where the world point is drawn.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // The sky: what the frame is cleared to.
  Color backgroundColor{0.49f, 0.71f, 0.92f, 1};
  // Layers drawn by this camera (bit per layer).
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // The first active, enabled camera on an object tagged "MainCamera", else the first active camera.
  static Camera* Main();

  float Aspect() const;
  // World to camera space (scale of the transform ignored).
  Mat4 WorldToCameraMatrix() const;
  // Camera space to GL clip space.
  Mat4 ProjectionMatrix() const;

  // x, y in pixels; z is the distance in front of the camera along its forward axis (of the point
  // as drawn, which the bend lowers but does not move in z).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
};

}  // namespace engine
