#pragma once
// What the game reads of the player's input this frame: touches, the pointer, keys and axes.
// A backend (scripted or SDL) fills the frame snapshot during the engine's input poll.
#include <string_view>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vec2 position{0};  // pixels, y up, origin at the bottom-left corner
  Vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Canceled;
  bool operator==(const Touch&) const = default;
};

class Input {
 public:
  // Touches of this frame in the order they began. When no touch screen is present the left mouse
  // button counts as touch 0 (see SetMouseSimulatesTouch).
  static int TouchCount();
  // Out of range: a touch with fingerId -1 and phase Canceled.
  static Touch GetTouch(int index);
  static bool TouchSupported();

  // Buttons: 0 left, 1 right, 2 middle. Down and Up are true only in the frame of the change.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();  // pixels, y up

  // Key names are lower case: "a", "s", "space", "escape", "left", "return", ... (any case accepted).
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W): -1, 0 or 1 from the
  // held keys, with no smoothing. Unknown axes read 0.
  static float GetAxis(std::string_view axis);

  // Platform setting, on by default: the left mouse button acts as touch 0 when there is no touch screen.
  static void SetMouseSimulatesTouch(bool on);
  static bool MouseSimulatesTouch();
};

}  // namespace engine
