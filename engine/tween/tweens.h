#pragma once
// Making tweens. Each one starts with the next tween update of the current engine; the values it
// starts from are read on that first update.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine::tweens {

enum class RotateMode {
  Fast,           // the shortest path to the target orientation
  FastBeyond360,  // each Euler angle runs from its current value to the target value (can spin)
};

Tween Move(Transform& transform, const Vec3& to, float duration);
Tween LocalMove(Transform& transform, const Vec3& to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);
Tween Rotate(Transform& transform, const Vec3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, const Vec3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Transform& transform, const Vec3& to, float duration);
Tween Scale(Transform& transform, float to, float duration);
// Scale pulse toward start + punch and back, in `vibrato` swings that fade.
Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10);

// A value read and written through accessors; `target`, when given, ends the tween with it.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration, const Object* target = nullptr);
// From a fixed start to an end, handing each value to `set`.
Tween Float(float from, float to, float duration, std::function<void(float)> set, const Object* target = nullptr);
// Does nothing for a while: a delay to wait on or to chain from.
Tween Delay(float duration);

Sequence NewSequence();

// Kills every tween that drives this object (a transform, a component...).
void Kill(const Object& target, bool complete = false);

}  // namespace engine::tweens
