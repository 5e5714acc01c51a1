#include "engine/render/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

std::uint64_t g_activations = 0;

float SmoothStep(float t) { return t * t * (3 - 2 * t); }

// Two unrelated quick wobbles, across and up: a jolt, the same every time (no random draw, so a
// shake leaves the run's random numbers alone).
constexpr float kShakeAcrossHz = 23, kShakeUpHz = 17;

}  // namespace

CameraPose VirtualCamera::Pose() const {
  CameraPose pose{GetTransform().GetPosition(), GetTransform().GetRotation(), fieldOfView};
  if (Transform* target = follow.Get()) pose.position = target->GetPosition() + followOffset;
  if (Transform* target = lookAt.Get()) {
    const Vec3 toTarget = target->GetPosition() - pose.position;
    if (glm::dot(toTarget, toTarget) > 1e-12f) pose.rotation = LookRotation(toTarget);
  }
  return pose;
}

void VirtualCamera::OnActivate() { activation_ = ++g_activations; }

void VirtualCamera::OnFirstFrame() {
  Camera* main = Camera::Main();
  if (!main || main->GetComponent<CameraBrain>()) return;
  // A brain added now has its own first frame only next frame: it takes the live pose at once so
  // that this frame is drawn from it.
  main->GetSceneObject().AddComponent<CameraBrain>()->Follow();
}

VirtualCamera* VirtualCamera::Live() {
  if (!Runtime::Exists()) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Runtime::Current().GetScene().FindAllOfType<VirtualCamera>()) {
    if (!v->IsEnabled()) continue;
    if (!best || v->Priority > best->Priority || (v->Priority == best->Priority && v->activation_ > best->activation_)) best = v;
  }
  return best;
}

void CameraBrain::Follow() {
  VirtualCamera* live = VirtualCamera::Live();
  if (!live) return;
  if (live != live_.Get()) {
    // The first live camera is taken at once; later changes blend from where the camera is now.
    Camera* camera = GetComponent<Camera>();
    blendStart_ = {GetTransform().GetPosition(), GetTransform().GetRotation(), camera ? camera->fieldOfView : live->fieldOfView};
    blendElapsed_ = hadLive_ ? 0 : blendTime;
    live_ = live;
    hadLive_ = true;
  }
  CameraPose pose = live->Pose();
  if (IsBlending()) {
    blendElapsed_ += Time::DeltaTime();
    const float t = SmoothStep(std::min(blendElapsed_ / blendTime, 1.0f));
    pose.position = glm::mix(blendStart_.position, pose.position, t);
    pose.rotation = glm::slerp(blendStart_.rotation, pose.rotation, t);
    pose.fieldOfView = glm::mix(blendStart_.fieldOfView, pose.fieldOfView, t);
  }
  if (IsShaking()) {
    shakeElapsed_ += Time::DeltaTime();
    const float fade = std::max(0.0f, 1 - shakeElapsed_ / shakeSeconds_);
    const float phase = 2 * std::numbers::pi_v<float> * shakeElapsed_;
    const Vec3 offset(std::sin(phase * kShakeAcrossHz), std::sin(phase * kShakeUpHz + 1), 0);
    pose.position += pose.rotation * (offset * (shakeAmplitude_ * fade * fade));
  }
  Apply(pose);
}

void CameraBrain::Shake(float amplitude, float seconds) {
  shakeAmplitude_ = amplitude;
  shakeSeconds_ = std::max(seconds, 0.0f);
  shakeElapsed_ = 0;
}

void CameraBrain::Apply(const CameraPose& pose) {
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

}  // namespace engine
