#pragma once
// Turns a drag of the primary pointer (touch 0, or the left mouse button) into two axes in [-1, 1]
// each frame: the pointer's movement since the last frame in which it moved, in units of the
// sensitivities. The "Horizontal" and "Vertical" axes fill in where the pointer gives nothing.
#include "engine/core/math.h"
#include "framework/tools/singleton.h"

namespace QuarnelEngine::Scripts::Managers {

class InputManager : public Tools::Singleton<InputManager> {
 public:
  float TouchX = 0;
  float TouchY = 0;
  // Pixels of pointer movement within one frame that give a full input of 1; the scene sets them.
  float SensitivityX = 0;
  float SensitivityY = 0;
  bool _isPressed = false;
  engine::Vec3 _startingPosition{0};  // pixels, y up

 protected:
  void OnFrame() override;
};

}  // namespace QuarnelEngine::Scripts::Managers
