/*
 * Answers the game's input queries from the current frame snapshot, which a backend fills in its
 * poll. The snapshot is only read here, so queries made between two polls agree with each other.
 * The one piece of state kept here is the mouse-as-touch switch, which decides whether touch
 * queries may report the left button instead of the touch list.
 */
#include "engine/input/input.h"

#include "engine/input/input_frame.h"

namespace engine {
namespace {

bool g_mouseSimulatesTouch = true;

// mouseUp counts too: on the release frame mouseHeld is already false, and without it the Ended
// phase would go unseen.
bool MouseIsTouch(const InputFrame& f) {
  return g_mouseSimulatesTouch && !f.touchSupported && f.touches.empty() && (f.mouseHeld[0] || f.mouseUp[0]);
}

Touch MouseTouch(const InputFrame& f) {
  // A press or release outranks movement, so a press that also moved the pointer reads Began, not
  // Moved.
  TouchPhase phase = TouchPhase::Stationary;
  if (f.mouseDown[0])
    phase = TouchPhase::Began;
  else if (f.mouseUp[0])
    phase = TouchPhase::Ended;
  else if (f.mouseDelta != Vec2{0})
    phase = TouchPhase::Moved;
  return Touch{0, f.mousePosition, f.mouseDelta, phase};
}

// The range test comes first, so an unknown button number reads false instead of indexing past the
// array.
bool ButtonState(const std::array<bool, 3>& states, int button) { return button >= 0 && button < 3 && states[button]; }

}  // namespace

int Input::TouchCount() {
  const InputFrame& f = CurrentInputFrame();
  return MouseIsTouch(f) ? 1 : static_cast<int>(f.touches.size());
}

Touch Input::GetTouch(int index) {
  const InputFrame& f = CurrentInputFrame();
  if (MouseIsTouch(f)) return index == 0 ? MouseTouch(f) : Touch{};
  if (index < 0 || index >= static_cast<int>(f.touches.size())) return Touch{};
  return f.touches[index];
}

bool Input::TouchSupported() { return CurrentInputFrame().touchSupported; }

bool Input::GetMouseButtonDown(int button) { return ButtonState(CurrentInputFrame().mouseDown, button); }
bool Input::GetMouseButton(int button) { return ButtonState(CurrentInputFrame().mouseHeld, button); }
bool Input::GetMouseButtonUp(int button) { return ButtonState(CurrentInputFrame().mouseUp, button); }
Vec2 Input::MousePosition() { return CurrentInputFrame().mousePosition; }

bool Input::GetKeyDown(std::string_view key) { return CurrentInputFrame().keysDown.contains(KeyName(key)); }
bool Input::GetKey(std::string_view key) { return CurrentInputFrame().keysHeld.contains(KeyName(key)); }

float Input::GetAxis(std::string_view axis) {
  auto held = [](std::string_view a, std::string_view b) { return GetKey(a) || GetKey(b); };
  auto value = [&](std::string_view negA, std::string_view negB, std::string_view posA, std::string_view posB) {
    // Opposite keys cancel: "left" held with "d" gives 1 - 1 = 0.
    return (held(posA, posB) ? 1.0f : 0.0f) - (held(negA, negB) ? 1.0f : 0.0f);
  };
  if (axis == "Horizontal") return value("left", "a", "right", "d");
  if (axis == "Vertical") return value("down", "s", "up", "w");
  return 0;
}

void Input::SetMouseSimulatesTouch(bool on) { g_mouseSimulatesTouch = on; }
bool Input::MouseSimulatesTouch() { return g_mouseSimulatesTouch; }

}  // namespace engine
