#pragma once
// Input from a script: tests, headless runs and autoplay queue touches, drags, keys and mouse events
// for coming frames. A touch held without a move reads Stationary.
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_frame.h"

namespace engine {

class ScriptedInput : public EngineSystem {
 public:
  ScriptedInput();
  ~ScriptedInput() override;

  // Each call queues an event for the poll `frame` frames from now (0: the next poll). Positions are
  // pixels with y up.
  void TouchDown(int fingerId, Vec2 position, int frame = 0);
  void TouchMove(int fingerId, Vec2 position, int frame = 0);
  void TouchUp(int fingerId, int frame = 0);
  void TouchCancel(int fingerId, int frame = 0);
  // Down at `from`, then `moves` even steps to `to` on the following frames, up on the frame after the
  // last step. Returns the number of frames the drag spans (moves + 2).
  int Drag(int fingerId, Vec2 from, Vec2 to, int moves, int frame = 0);
  // Down, and up on the next frame.
  void Tap(int fingerId, Vec2 position, int frame = 0);

  void KeyDown(std::string_view key, int frame = 0);
  void KeyUp(std::string_view key, int frame = 0);
  // Down, and up on the next frame.
  void PressKey(std::string_view key, int frame = 0);

  void MouseMove(Vec2 position, int frame = 0);
  void MouseDown(int button, Vec2 position, int frame = 0);
  void MouseUp(int button, int frame = 0);

  void SetTouchSupported(bool supported);
  // True while queued events remain.
  bool Pending() const;

  void PollInput() override;

 private:
  void Queue(int frame, InputEvent event);

  std::map<long, std::vector<InputEvent>> queue_;
  long polls_ = 0;
  bool touchSupported_ = false;
  InputFrameBuilder builder_;
};

}  // namespace engine
