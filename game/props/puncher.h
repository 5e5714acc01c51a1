#pragma once
// A fist on a spring: punches out to local x = -_maxLeftPoint and back when its button releases it.
#include "engine/core/component.h"
#include "engine/core/transform.h"

class Puncher : public engine::Component {
 public:
  // Stretched along its local x while punching.
  engine::Ref<engine::Transform> _spring;
  // Seconds of each motion, out and back.
  float _speed = 0.25f;
  float _maxLeftPoint = 1.5f;
  // The fist's local x and the spring's local x scale at creation: where a punch returns to.
  float _startPosX = 0;
  float _springStartScaleX = 1;

  // Out to the punch's reach; back again once there.
  void PunchToTarget();
  void PunchBack();

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  void TweenSpringScaleX(float to);
};
