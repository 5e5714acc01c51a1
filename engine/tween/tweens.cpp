/*
 * Builds tween cores out of closures and registers them with the current TweenManager. Unless the
 * start is given, onStart stores it in a shared `from` on the first render, and apply then blends
 * from there to the end value and writes the result. Tweens bound to an object through NewCore end
 * with it; the others need their accessors to stay valid for as long as they run. A sequence
 * begins empty and gets its length from what is placed in it.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <memory>

#include "engine/tween/tween_manager.h"

namespace engine::tweens {
namespace {

std::shared_ptr<detail::TweenCore> NewCore(float duration, const Object* target) {
  auto core = std::make_shared<detail::TweenCore>();
  // With a duration of 0 or less, progress is 1 as soon as the delay has passed, so the tween
  // jumps straight to its end.
  core->duration = std::max(0.0f, duration);
  if (target) {
    core->target = target->Life();
    core->hasTarget = true;
  }
  return core;
}

// A tween of a value of type V held by a transform, read on the first update.
template <class V, class Get, class Set>
Tween TransformTween(Transform& transform, float duration, Get get, Set set, V to) {
  auto core = NewCore(duration, &transform);
  // Shared because onStart and apply are separate closures: one writes it, the other reads it.
  auto from = std::make_shared<V>();
  // The raw pointer relies on the target bound by NewCore: Update, Kill and a sequence each test
  // Orphaned() before they render.
  Transform* t = &transform;
  core->onStart = [t, from, get] { *from = get(*t); };
  core->apply = [t, from, set, to](float e) { set(*t, *from + (to - *from) * e); };
  return TweenManager::Current().Add(core);
}

Tween RotateTween(Transform& transform, const Vec3& eulerTo, float duration, RotateMode mode, bool local) {
  auto core = NewCore(duration, &transform);
  Transform* t = &transform;
  if (mode == RotateMode::Fast) {
    auto from = std::make_shared<Quat>();
    const Quat to = EulerToQuat(eulerTo);
    core->onStart = [t, from, local] { *from = local ? t->GetLocalRotation() : t->GetRotation(); };
    core->apply = [t, from, to, local](float e) {
      Quat target = to;
      if (glm::dot(*from, target) < 0) target = -target;  // the short way round
      const Quat q = glm::normalize(glm::slerp(*from, target, e));
      local ? t->SetLocalRotation(q) : t->SetRotation(q);
    };
  } else {
    auto from = std::make_shared<Vec3>();
    core->onStart = [t, from, local] { *from = local ? t->GetLocalEulerAngles() : t->GetEulerAngles(); };
    core->apply = [t, from, eulerTo, local](float e) {
      // Angles blend without wrapping: from 90 to 450, e = 0.5 gives 270 and the object makes a
      // full turn, where Fast would find start and end to be the same orientation.
      const Vec3 angles = *from + (eulerTo - *from) * e;
      local ? t->SetLocalEulerAngles(angles) : t->SetEulerAngles(angles);
    };
  }
  return TweenManager::Current().Add(core);
}

Tween Axis(Transform& transform, int axis, float to, float duration, bool local) {
  auto core = NewCore(duration, &transform);
  auto from = std::make_shared<float>();
  Transform* t = &transform;
  core->onStart = [t, from, axis, local] { *from = (local ? t->GetLocalPosition() : t->GetPosition())[axis]; };
  core->apply = [t, from, axis, to, local](float e) {
    // Read afresh each time and changed on one axis only, so a MoveX and a MoveY can run together
    // on one transform.
    Vec3 p = local ? t->GetLocalPosition() : t->GetPosition();
    p[axis] = *from + (to - *from) * e;
    local ? t->SetLocalPosition(p) : t->SetPosition(p);
  };
  return TweenManager::Current().Add(core);
}

}  // namespace

Tween Move(Transform& transform, const Vec3& to, float duration) {
  return TransformTween<Vec3>(transform, duration, [](Transform& t) { return t.GetPosition(); },
                              [](Transform& t, const Vec3& v) { t.SetPosition(v); }, to);
}

Tween LocalMove(Transform& transform, const Vec3& to, float duration) {
  return TransformTween<Vec3>(transform, duration, [](Transform& t) { return t.GetLocalPosition(); },
                              [](Transform& t, const Vec3& v) { t.SetLocalPosition(v); }, to);
}

Tween MoveX(Transform& transform, float to, float duration) { return Axis(transform, 0, to, duration, false); }
Tween MoveY(Transform& transform, float to, float duration) { return Axis(transform, 1, to, duration, false); }
Tween MoveZ(Transform& transform, float to, float duration) { return Axis(transform, 2, to, duration, false); }
Tween LocalMoveX(Transform& transform, float to, float duration) { return Axis(transform, 0, to, duration, true); }
Tween LocalMoveY(Transform& transform, float to, float duration) { return Axis(transform, 1, to, duration, true); }
Tween LocalMoveZ(Transform& transform, float to, float duration) { return Axis(transform, 2, to, duration, true); }

Tween Rotate(Transform& transform, const Vec3& eulerTo, float duration, RotateMode mode) {
  return RotateTween(transform, eulerTo, duration, mode, false);
}

Tween LocalRotate(Transform& transform, const Vec3& eulerTo, float duration, RotateMode mode) {
  return RotateTween(transform, eulerTo, duration, mode, true);
}

Tween Scale(Transform& transform, const Vec3& to, float duration) {
  return TransformTween<Vec3>(transform, duration, [](Transform& t) { return t.GetLocalScale(); },
                              [](Transform& t, const Vec3& v) { t.SetLocalScale(v); }, to);
}

Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, Vec3(to), duration); }

Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato) {
  auto core = NewCore(duration, &transform);
  // The wave below brings its own fade; another ease would bunch up its swings.
  core->ease = Ease::Linear;
  auto from = std::make_shared<Vec3>();
  Transform* t = &transform;
  const float swings = static_cast<float>(std::max(1, vibrato));
  core->onStart = [t, from] { *from = t->GetLocalScale(); };
  core->apply = [t, from, punch, swings](float e) {
    // Each swing is half a sine wave, so swings alternate in sign: with 10 of them, e = 0.05 gives
    // 0.95 and e = 0.15 gives -0.85. The sine is 0 at the start and the fade is 0 at the end, so
    // the scale returns to where it began.
    const float wave = std::sin(e * swings * glm::pi<float>()) * (1.0f - e);
    t->SetLocalScale(*from + punch * wave);
  };
  return TweenManager::Current().Add(core);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration, const Object* target) {
  auto core = NewCore(duration, target);
  auto from = std::make_shared<float>();
  core->onStart = [get, from] { *from = get(); };
  core->apply = [set, from, to](float e) { set(*from + (to - *from) * e); };
  return TweenManager::Current().Add(core);
}

Tween Float(float from, float to, float duration, std::function<void(float)> set, const Object* target) {
  auto core = NewCore(duration, target);
  // The start is fixed, so there is no onStart and nothing is read first.
  core->apply = [set, from, to](float e) { set(from + (to - from) * e); };
  return TweenManager::Current().Add(core);
}

Tween Delay(float duration) {
  auto core = NewCore(duration, nullptr);
  core->ease = Ease::Linear;
  return TweenManager::Current().Add(core);
}

Sequence NewSequence() {
  // Fill it before the next update: still empty, its length is 0 and it would complete there and
  // be dropped.
  auto core = NewCore(0, nullptr);
  core->isSequence = true;
  // With the default OutQuad the timeline itself would run fast at first and slow towards its end.
  core->ease = Ease::Linear;
  TweenManager::Current().Add(core);
  return Sequence(core);
}

// Matches targets only; a tween tied to the object just through OnComplete goes on.
void Kill(const Object& target, bool complete) { TweenManager::Current().KillAll(target, complete); }

}  // namespace engine::tweens
