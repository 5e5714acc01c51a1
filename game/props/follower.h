#pragma once
// Moves and turns its object after a target, in world or local terms, with a fixed or measured
// offset, optional smoothing, per-axis selection and minimum and maximum distance rules. The follow
// step runs every frame, every physics step or after all per-frame updates.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

class Follower : public engine::Component {
 public:
  enum class FollowType { World = 1, Local = 2 };
  // The moment of the follow step.
  enum class Modes { EveryFrame = 0, EveryPhysicsStep = 1, AfterFrame = 2 };

  bool FollowPosition = true;
  bool FollowRotation = true;
  engine::Ref<engine::Transform> Target;
  // A new component's 0 is neither kind; anything but World follows locally.
  FollowType Type = static_cast<FollowType>(0);
  engine::Vec3 Offset{0};
  // At initialisation, the measured distance on that axis replaces the authored offset.
  bool AddInitialDistanceXToXOffset = false;
  bool AddInitialDistanceYToYOffset = false;
  bool AddInitialDistanceZToZOffset = false;
  bool InterpolatePosition = true;
  bool InterpolateRotation = true;
  float FollowPositionSpeed = 10;  // smoothing rate per second
  float FollowRotationSpeed = 10;
  Modes UpdateMode = Modes::EveryFrame;
  bool FollowPositionX = true;
  bool FollowPositionY = true;
  bool FollowPositionZ = true;
  // No step is taken when it would leave less than this to the aim point.
  bool UseMinimumDistanceBeforeFollow = false;
  float MinimumDistanceBeforeFollow = 1;
  // A step never leaves more than this to the aim point.
  bool UseMaximumDistance = false;
  float MaximumDistance = 1;

  engine::Vec3 _newTargetPosition{0};
  engine::Vec3 _initialPosition{0};
  engine::Vec3 _direction{0};
  engine::Quat _newTargetRotation{1, 0, 0, 0};

  // Records the initial position, then measures the offset.
  virtual void Initialization();
  // Position following stops; rotation following goes on.
  virtual void StopFollowing();
  // Position following resumes from here; the offset is not measured again.
  virtual void StartFollowing();
  virtual void SetInitialPosition();
  virtual void SetOffset();
  virtual void FollowLocalTargetPosition();
  virtual void FollowTargetPosition();
  virtual void FollowTargetRotation();

 protected:
  void OnFirstFrame() override { Initialization(); }
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnAfterUpdate() override;

 private:
  void FollowStep();
  // The step toward _newTargetPosition from `from`, after smoothing and the distance rules; also sets _direction.
  engine::Vec3 StepToward(const engine::Vec3& from);
};
