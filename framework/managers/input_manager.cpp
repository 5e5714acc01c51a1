/*
 * Each frame the two axes are cleared, the pointer is read, and its movement while pressed is
 * scaled into them. An axis still at zero afterwards takes the named input axis instead. The press
 * flag and the reference position carry the drag from one frame to the next.
 */
#include "framework/managers/input_manager.h"

#include <algorithm>

#include "engine/input/input.h"

namespace QuarnelEngine::Scripts::Managers {
namespace {

// The primary pointer: touch 0 where there are touches, else the left mouse button.
struct Pointer {
  bool down = false, up = false;
  engine::Vec2 position{0};
};

Pointer ReadPointer() {
  Pointer p;
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    p.down = touch.phase == engine::TouchPhase::Began;
    // A cancelled touch also counts as a release; otherwise the press would outlive it.
    p.up = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    p.position = touch.position;
    return p;
  }
  p.down = engine::Input::GetMouseButtonDown(0);
  p.up = engine::Input::GetMouseButtonUp(0);
  p.position = engine::Input::MousePosition();
  return p;
}

// A sensitivity of 0 (a new component) gives full input for any movement in its direction.
float Axis(float delta, float sensitivity) {
  if (sensitivity == 0) return delta == 0 ? 0.0f : (delta > 0 ? 1.0f : -1.0f);
  // With a sensitivity of 50, a move of 20 gives 0.4 and a move of -80 is clamped to -1.
  return std::clamp(delta / sensitivity, -1.0f, 1.0f);
}

}  // namespace

void InputManager::OnFrame() {
  TouchX = 0;
  TouchY = 0;
  const Pointer pointer = ReadPointer();
  const engine::Vec3 position(pointer.position, 0);
  if (pointer.down) {
    _startingPosition = position;
    _isPressed = true;
  }
  // Tested after the press, so a press and release in one frame ends released.
  if (pointer.up) {
    _isPressed = false;
  } else if (_isPressed) {
    const engine::Vec3 d = position - _startingPosition;
    if (glm::length(d) != 0) {
      TouchX = Axis(d.x, SensitivityX);
      TouchY = Axis(d.y, SensitivityY);
      _startingPosition = position;
    }
  }
  if (TouchX == 0) TouchX = engine::Input::GetAxis("Horizontal");
  if (TouchY == 0) TouchY = engine::Input::GetAxis("Vertical");
}

}  // namespace QuarnelEngine::Scripts::Managers
