#pragma once
// Input played back from a record: each poll publishes the snapshot and the screen size set for
// that frame, exactly as the run that recorded them had them.
#include "engine/core/runtime.h"
#include "engine/input/input_frame.h"

namespace engine {

class ReplayedInput : public EngineSystem {
 public:
  // What the next poll publishes. The screen size is set in the poll, after a window's own
  // events, so that touches land where they landed when they were recorded.
  void SetNext(const InputFrame& frame, int screenWidth, int screenHeight);
  void PollInput() override;

 private:
  InputFrame next_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
