#pragma once
// Moves the character: optional automatic forward motion, sideways steering from the input
// manager with inertia, kept inside the road's width and height, a tilt by the steering input,
// the fall into a gap and the reset to the start pose.
//
// The band comes from the box collider on the same object: the character may stray
// (RoadWidth - collider width) / 2 to either side of its start x, likewise in height.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routines/routine.h"
#include "framework/managers/run_part.h"

namespace engine {
class SceneObject;
}

namespace QuarnelEngine::Scripts::Characters {

class HumanoidController;

class CharacterController : public Managers::RunPart {
 public:
  // The model holder's place under the character's object.
  static constexpr engine::Vec3 kModelHolderPosition{0, -0.722f, 0};

  float RoadWidth = 4;
  float RoadHeight = 4;
  float MovementDelay = 1;
  bool MoveLeftAndRight = true;
  float _currentMovement = 0;
  float MovementInertia = 1;
  float LeftRightSpeed = 12;
  bool AutoMoveForward = true;
  float ForwardSpeed = 12;
  bool MoveUpAndDown = true;
  bool RotateByMovement = true;
  engine::Ref<engine::SceneObject> RotationObject;
  float RotationSmooth = 5;
  bool SlerpRotation = true;
  float RotationAngleX = 60;
  float RotationAngleY = 0;
  float RotationAngleZ = 120;
  bool _shouldMove = false;
  float _maxBoundsX = 0;
  float _maxBoundsY = 0;
  float _startPosX = 0;
  float _startPosY = 0;
  engine::Ref<HumanoidController> _humanoidController;
  bool _falling = false;

  void DelayMove() { _shouldMove = true; }
  void MoveByTouch();
  void RotateByTouch();
  // Back to the start pose: (start x, start y, 0), upright, the model holder re-attached.
  void ResetPosition();
  void ResetForRun() override { ResetPosition(); }
  // The end of a fall: 1.1 s later the game is over.
  void Die();

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnActivate() override;
  void OnFrame() override;

 private:
  engine::Routine DieRoutine();
};

}  // namespace QuarnelEngine::Scripts::Characters
