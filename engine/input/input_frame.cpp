/*
 * Builds each frame's input snapshot from the events a backend has queued. Add collects events;
 * Publish first ages the previous snapshot and then applies the events in order. An event that
 * Apply refuses stays pending and blocks its channel until the next Publish. Callers pass the same
 * InputFrame each time, because held touches, keys and buttons carry over in it.
 */
#include "engine/input/input_frame.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

Touch* FindTouch(InputFrame& frame, int fingerId) {
  for (Touch& t : frame.touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool ValidButton(int button) { return button >= 0 && button < 3; }

// Applies one event; false when it would undo a change made earlier in this frame.
bool Apply(InputFrame& frame, const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::TouchDown: {
      Touch* t = FindTouch(frame, e.id);
      if (!t) {
        frame.touches.push_back(Touch{e.id, e.position, Vec2{0}, TouchPhase::Began});
        return true;
      }
      // The id still belongs to a touch that ended this frame; the new down waits until Publish
      // has removed that one.
      if (IsOver(t->phase)) return false;
      t->deltaPosition += e.position - t->position;  // a second down of a held finger is a move
      t->position = e.position;
      // A touch that began this frame stays Began however far it moves, so the game still sees the
      // start.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    }
    case Kind::TouchMove: {
      Touch* t = FindTouch(frame, e.id);
      // True here means the event is dropped, not kept: there is no live touch to move.
      if (!t || IsOver(t->phase)) return true;
      // Several moves in one frame add up: x going 10, 14, 20 gives 4 + 6 = 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      Touch* t = FindTouch(frame, e.id);
      if (!t || IsOver(t->phase)) return true;
      // Ending the touch now would overwrite Began before the game had seen it.
      if (t->phase == TouchPhase::Began) return false;
      t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case Kind::KeyDown: {
      // A down for a key already held is dropped, so keysDown marks only the first press.
      if (frame.keysHeld.contains(e.key)) return true;
      frame.keysHeld.insert(e.key);
      frame.keysDown.insert(e.key);
      return true;
    }
    case Kind::KeyUp: {
      if (!frame.keysHeld.contains(e.key)) return true;
      if (frame.keysDown.contains(e.key)) return false;
      frame.keysHeld.erase(e.key);
      return true;
    }
    case Kind::MouseDown: {
      if (!ValidButton(e.id) || frame.mouseHeld[e.id]) return true;
      if (frame.mouseUp[e.id]) return false;
      frame.mouseHeld[e.id] = frame.mouseDown[e.id] = true;
      return true;
    }
    case Kind::MouseUp: {
      if (!ValidButton(e.id) || !frame.mouseHeld[e.id]) return true;
      if (frame.mouseDown[e.id]) return false;
      frame.mouseHeld[e.id] = false;
      frame.mouseUp[e.id] = true;
      return true;
    }
    case Kind::MouseMove:
      frame.mousePosition = e.position;
      return true;
  }
  return true;
}

// Events of one finger, one key or the mouse keep their order when some of them wait.
std::pair<int, std::string> Channel(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
      // The leading number keeps finger 1 and the key "1" in separate channels.
      return {0, std::to_string(e.id)};
    case Kind::KeyDown:
    case Kind::KeyUp:
      return {1, e.key};
    default:
      // Buttons and moves share one channel, so a move made after a waiting release cannot
      // overtake it.
      return {2, {}};
  }
}

}  // namespace

InputFrame& CurrentInputFrame() {
  static InputFrame frame;
  return frame;
}

std::string KeyName(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

void InputFrameBuilder::Add(InputEvent event) {
  if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp) event.key = KeyName(event.key);
  pending_.push_back(std::move(event));
}

void InputFrameBuilder::Publish(InputFrame& frame) {
  // Ended touches were visible for one whole frame; they go now, before new events can reuse their
  // ids.
  std::erase_if(frame.touches, [](const Touch& t) { return IsOver(t.phase); });
  for (Touch& t : frame.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{0};
  }
  frame.mouseDown = {};
  frame.mouseUp = {};
  frame.keysDown.clear();
  // Taken before the events run, so that mouseDelta covers all the moves applied in this frame.
  const Vec2 previousMouse = frame.mousePosition;

  std::vector<InputEvent> waiting;
  std::set<std::pair<int, std::string>> blocked;
  for (InputEvent& e : pending_) {
    auto channel = Channel(e);
    // For "a" down, up, down in one frame, the first down applies, the up is refused and the
    // second down waits behind it. The next Publish applies both.
    if (blocked.contains(channel) || !Apply(frame, e)) {
      blocked.insert(std::move(channel));
      waiting.push_back(std::move(e));
    }
  }
  pending_ = std::move(waiting);
  frame.mouseDelta = frame.mousePosition - previousMouse;
}

}  // namespace engine
