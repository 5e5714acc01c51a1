#pragma once
// The input snapshot of one frame, the state behind the Input facade, and the events backends
// turn into it.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct InputFrame {
  std::vector<Touch> touches;
  bool touchSupported = false;
  Vec2 mousePosition{0};
  Vec2 mouseDelta{0};
  std::array<bool, 3> mouseHeld{};
  std::array<bool, 3> mouseDown{};
  std::array<bool, 3> mouseUp{};
  std::set<std::string, std::less<>> keysHeld;
  std::set<std::string, std::less<>> keysDown;
  bool operator==(const InputFrame&) const = default;
};

// The snapshot the facade reads; written by the input backend in its poll.
InputFrame& CurrentInputFrame();

// Lower-case form used for key names.
std::string KeyName(std::string_view name);

struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, MouseDown, MouseUp, MouseMove };
  Kind kind;
  int id = 0;        // finger id or mouse button
  std::string key;   // key events
  Vec2 position{0};  // touch down/move, mouse move
};

// Turns the events received since the last frame into the next snapshot. An event that would undo a
// change made in the same frame (a touch or key released in the frame it went down) waits for the
// next frame, with every later event of the same finger, key or button, so no press goes unseen.
class InputFrameBuilder {
 public:
  void Add(InputEvent event);
  void Publish(InputFrame& frame);
  // Events held back for a later frame.
  bool HasWaiting() const { return !pending_.empty(); }

 private:
  std::vector<InputEvent> pending_;
};

}  // namespace engine
