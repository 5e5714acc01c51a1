#pragma once
// Spins its object and can make it orbit a centre object, with speeds, radius and centre offset
// that may be drawn at random on the first frame and re-drawn at an interval.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/routines/routine.h"

namespace QuarnelEngine::Scripts::Helpers {

// A plane through the points p with dot(normal, p) + distance == 0.
struct Plane {
  engine::Vec3 normal{0};
  float distance = 0;
};

class AutoRotater : public engine::Component {
 public:
  // The moment of the step. Not the follower's order.
  enum class UpdateModes { EveryFrame = 0, AfterFrame = 1, EveryPhysicsStep = 2 };

  UpdateModes UpdateMode = UpdateModes::EveryFrame;
  bool Rotating = true;
  engine::Space RotationSpace = engine::Space::Self;
  bool RandomRotation = false;
  engine::Vec3 MinRotationSpeed{50, 0, 0};
  engine::Vec3 MaxRotationSpeed{100, 0, 0};
  // Degrees per second about x, y and z.
  engine::Vec3 RotationSpeed{100, 0, 0};
  bool Orbiting = false;
  // Read the orbit axis in the centre object's own axes.
  bool AdditiveOrbitRotation = false;
  engine::Ref<engine::Transform> OrbitCenterTransform;
  engine::Vec3 MinOrbitCenterOffset{0};
  engine::Vec3 MaxOrbitCenterOffset{0};
  engine::Vec3 OrbitRotationAxis{0, 1, 0};
  // Degrees per second.
  float OrbitRotationSpeed = 10;
  // Per second: how fast the object is pulled to its orbit point.
  float OrbitCorrectionSpeed = 10;
  bool RandomOrbitRadius = true;
  float MinOrbitRadius = 0.1f;
  float MaxOrbitRadius = 1;
  float OrbitRadius = 3;
  bool ResetRandom = false;
  float ResetRandomInterval = 5;

  // The state of the current step.
  engine::Vec3 OrbitCenter{0};
  engine::Vec3 WorldRotationAxis{0};
  Plane RotationPlane;
  engine::Vec3 SnappedPosition{0};
  engine::Vec3 Radius{0};

  void ResetRandomOrbit();
  void ResetRandomRotation();
  engine::Routine ResetRandoms();
  virtual void Rotate();

  const engine::Vec3& RandomOrbitCenterOffset() const { return _randomOrbitCenterOffset; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnAfterUpdate() override;

 private:
  void Orbit(float dt);

  engine::Vec3 _randomOrbitCenterOffset{0};
  engine::Quat _newRotation{1, 0, 0, 0};
  engine::Vec3 _desiredOrbitPosition{0};
};

}  // namespace QuarnelEngine::Scripts::Helpers
