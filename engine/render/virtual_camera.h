#pragma once
// Virtual cameras: poses the main camera can take. The live one is the enabled virtual camera with
// the highest priority (on a tie, the one activated last); the camera brain on the main camera
// follows it and blends to a new live camera over a short time. A scene need not add the brain: the
// first frame of a virtual camera gives the main camera one (with the default blend) if it has none.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

struct CameraPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;
};

class VirtualCamera : public Component {
 public:
  int Priority = 10;
  float fieldOfView = 60;
  // Optional: the camera keeps `followOffset` from this target, and turns to look at `lookAt`.
  Ref<Transform> follow;
  Vec3 followOffset{0};
  Ref<Transform> lookAt;

  CameraPose Pose() const;

  // The live virtual camera of the running scene, or nullptr.
  static VirtualCamera* Live();

 protected:
  void OnActivate() override;
  void OnFirstFrame() override;

 private:
  std::uint64_t activation_ = 0;
};

class CameraBrain : public Component {
 public:
  // Seconds to move from one live camera to the next (eased in and out); 0 cuts.
  float blendTime = 0.8f;

  bool IsBlending() const { return hadLive_ && blendElapsed_ < blendTime; }
  // Moves the camera to (or along the blend toward) the live virtual camera's pose.
  void Follow();
  // Shakes the camera across its view for `seconds`, `amplitude` world units at first, dying away.
  void Shake(float amplitude, float seconds);
  bool IsShaking() const { return shakeElapsed_ < shakeSeconds_; }

 protected:
  void OnAfterUpdate() override { Follow(); }

 private:
  void Apply(const CameraPose& pose);

  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  CameraPose blendStart_;
  float blendElapsed_ = 0;
  float shakeAmplitude_ = 0;
  float shakeSeconds_ = 0;
  float shakeElapsed_ = 0;
};

}  // namespace engine
