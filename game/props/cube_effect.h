#pragma once
// A burst of small cubes: each activation adds _cubeCount cubes at the centre and sends every cube
// made so far up to half height at a random spot, on to full height above the centre, and back to
// the centre while shrinking to nothing, tumbling all the while.
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

class CubeEffect : public engine::Component {
 public:
  // One small cube.
  engine::Ref<engine::SceneObject> _cubeTemplate;
  // Seconds of each of the three steps of a cube's flight.
  float _animationSpeed = 0.3f;
  int _cubeCount = 6;
  // Every cube made so far, in creation order; never emptied.
  std::vector<engine::Ref<engine::SceneObject>> _cubeList;
  // Authored but not read.
  float _scaleLimit = 0;
  float _distanceLimit = 0;
  float _maxYPos = 1.5f;
  // The last sequence built.
  engine::Sequence seq;

  static constexpr float kCubeScale = 0.2f;
  // Euler angles of the tumble are drawn from [0, kMaxTumbleDegrees).
  static constexpr int kMaxTumbleDegrees = 720;

  void CreateCube();
  void StartAnimation();

 protected:
  void OnActivate() override;
};
