/*
 * Plays queued input events into the frame snapshot, one poll at a time. The public calls turn
 * touches, keys and mouse actions into events filed under the poll number at which they fall due.
 * PollInput hands the due ones to the builder, which publishes the snapshot. Both constructor and
 * destructor reset the shared snapshot, so no input leaks between runs.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <string>

namespace engine {

using Kind = InputEvent::Kind;

ScriptedInput::ScriptedInput() { CurrentInputFrame() = InputFrame{}; }
ScriptedInput::~ScriptedInput() { CurrentInputFrame() = InputFrame{}; }

void ScriptedInput::Queue(int frame, InputEvent event) {
  // Frames count from the next poll: after 10 polls, frame 2 files the event under 12. Negative
  // frames count as 0.
  queue_[polls_ + std::max(frame, 0)].push_back(std::move(event));
}

void ScriptedInput::TouchDown(int fingerId, Vec2 position, int frame) {
  Queue(frame, {Kind::TouchDown, fingerId, {}, position});
}
void ScriptedInput::TouchMove(int fingerId, Vec2 position, int frame) {
  Queue(frame, {Kind::TouchMove, fingerId, {}, position});
}
void ScriptedInput::TouchUp(int fingerId, int frame) { Queue(frame, {Kind::TouchUp, fingerId, {}, {}}); }
void ScriptedInput::TouchCancel(int fingerId, int frame) { Queue(frame, {Kind::TouchCancel, fingerId, {}, {}}); }

int ScriptedInput::Drag(int fingerId, Vec2 from, Vec2 to, int moves, int frame) {
  moves = std::max(moves, 0);
  TouchDown(fingerId, from, frame);
  // With 4 moves from x 0 to 100, the steps are 25, 50, 75 and 100 on frames 1 to 4, the up falls
  // on frame 5 and 6 is returned. With 0 moves the loop, and so the division, is skipped.
  for (int i = 1; i <= moves; ++i)
    TouchMove(fingerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)), frame + i);
  TouchUp(fingerId, frame + moves + 1);
  return moves + 2;
}

void ScriptedInput::Tap(int fingerId, Vec2 position, int frame) {
  TouchDown(fingerId, position, frame);
  TouchUp(fingerId, frame + 1);
}

void ScriptedInput::KeyDown(std::string_view key, int frame) { Queue(frame, {Kind::KeyDown, 0, std::string(key), {}}); }
void ScriptedInput::KeyUp(std::string_view key, int frame) { Queue(frame, {Kind::KeyUp, 0, std::string(key), {}}); }
void ScriptedInput::PressKey(std::string_view key, int frame) {
  KeyDown(key, frame);
  KeyUp(key, frame + 1);
}

void ScriptedInput::MouseMove(Vec2 position, int frame) { Queue(frame, {Kind::MouseMove, 0, {}, position}); }
void ScriptedInput::MouseDown(int button, Vec2 position, int frame) {
  // The move goes first so that the pointer is already in place when the button goes down.
  MouseMove(position, frame);
  Queue(frame, {Kind::MouseDown, button, {}, position});
}
void ScriptedInput::MouseUp(int button, int frame) { Queue(frame, {Kind::MouseUp, button, {}, {}}); }

void ScriptedInput::SetTouchSupported(bool supported) { touchSupported_ = supported; }

// The builder can hold events after the queue is empty, such as an up queued for the same frame as
// its down.
bool ScriptedInput::Pending() const { return !queue_.empty() || builder_.HasWaiting(); }

void ScriptedInput::PollInput() {
  if (auto due = queue_.find(polls_); due != queue_.end()) {
    for (InputEvent& e : due->second) builder_.Add(std::move(e));
    queue_.erase(due);
  }
  ++polls_;
  InputFrame& frame = CurrentInputFrame();
  frame.touchSupported = touchSupported_;
  // Published even when nothing is due, so that touches begun last frame turn Stationary.
  builder_.Publish(frame);
}

}  // namespace engine
