#pragma once
// Moves its object along a direction at a speed that may accelerate, every frame.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace QuarnelEngine::Scripts::Helpers {

class AutoMover : public engine::Component {
 public:
  // Tenths of a unit per second: 10 moves one unit per second along a unit direction.
  float Speed = 0;
  // Change of Speed per second, applied after each step.
  float Acceleration = 0;
  // Not normalised: a longer direction moves proportionally faster.
  engine::Vec3 Direction{-1, 0, 0};
  engine::Space MovementSpace = engine::Space::World;

  // The displacement of the last step.
  const engine::Vec3& Movement() const { return _movement; }

  virtual void Move();
  virtual void SetDirection(const engine::Vec3& newDirection) { Direction = newDirection; }

 protected:
  // Speed is captured at creation and restored on every activation: a mover added at run time
  // and given a speed afterwards stops when it is re-activated.
  void OnCreate() override { _initialSpeed = Speed; }
  void OnActivate() override { Speed = _initialSpeed; }
  void OnFrame() override { Move(); }

 private:
  engine::Vec3 _movement{0};
  float _initialSpeed = 0;
};

}  // namespace QuarnelEngine::Scripts::Helpers
