#pragma once
// Input played back from a record: each poll publishes the snapshot, the screen size and the app's
// pause set for that frame, exactly as the run that recorded them had them.
#include "engine/core/runtime.h"
#include "engine/input/input_frame.h"

namespace engine {

class ReplayedInput : public EngineSystem {
 public:
  // What the next poll publishes. The screen size and the pause are set in the poll, after a
  // window's own events, as a window's events set them when the run was recorded.
  void SetNext(const InputFrame& frame, int screenWidth, int screenHeight, bool paused);
  void PollInput() override;

 private:
  InputFrame next_;
  int width_ = 0;
  int height_ = 0;
  bool paused_ = false;
};

}  // namespace engine
