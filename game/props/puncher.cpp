/*
 * Drives an out-and-back punch with tweens: PunchToTarget moves to -_maxLeftPoint, and its
 * completion callback runs PunchBack, which returns to the local x recorded in OnCreate. The
 * spring's x scale is tweened beside each move, over the same time.
 */
#include "game/props/puncher.h"

#include "engine/tween/tweens.h"
#include "game/props/own_collider.h"

void Puncher::OnCreate() {
  if (engine::Transform* spring = _spring.Get()) _springStartScaleX = spring->GetLocalScale().x;
  _startPosX = GetTransform().GetLocalPosition().x;
}

void Puncher::OnActivate() { SetOwnColliderEnabled(*this, true); }

void Puncher::PunchToTarget() {
  TweenSpringScaleX(1);
  // _speed is passed as the duration, so a larger value makes a slower punch.
  engine::tweens::LocalMoveX(GetTransform(), -_maxLeftPoint, _speed).OnComplete(*this, [this] { PunchBack(); });
}

void Puncher::PunchBack() {
  TweenSpringScaleX(_springStartScaleX);
  engine::tweens::LocalMoveX(GetTransform(), _startPosX, _speed);
}

void Puncher::TweenSpringScaleX(float to) {
  engine::Transform* spring = _spring.Get();
  if (!spring) return;
  engine::Ref<engine::Transform> target(spring);
  engine::tweens::To([target] { return target->GetLocalScale().x; },
                     [target](float x) {
                       // Read afresh on each update so that y and z keep their current values.
                       engine::Vec3 scale = target->GetLocalScale();
                       scale.x = x;
                       target->SetLocalScale(scale);
                     },
                     to, _speed, spring);
}
