/*
 * Starts a single tween whose loop count of -1 means endless and whose Yoyo mode reverses every
 * other loop.
 */
#include "game/props/auto_looper.h"

#include "engine/tween/tweens.h"

void AutoLooper::OnFirstFrame() {
  engine::tweens::LocalMoveX(GetTransform(), ToMoveX, Duration).SetEase(Ease).SetLoops(-1, engine::LoopType::Yoyo);
}
