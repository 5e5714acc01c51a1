/*
 * Copies the frame given to SetNext into the current snapshot at each poll; without a new SetNext
 * the same frame is published again.
 */
#include "engine/input/replayed_input.h"

#include "engine/platform/screen.h"

namespace engine {

void ReplayedInput::SetNext(const InputFrame& frame, int screenWidth, int screenHeight, bool paused) {
  next_ = frame;
  paused_ = paused;
  width_ = screenWidth;
  height_ = screenHeight;
}

void ReplayedInput::PollInput() {
  CurrentInputFrame() = next_;
  // A size of zero, as before the first SetNext, leaves the screen unchanged.
  if (width_ > 0 && height_ > 0) Screen::SetSize(width_, height_);
  Runtime& runtime = Runtime::Current();
  if (runtime.IsPaused() != paused_) runtime.SetPaused(paused_, PauseReason::Background);
}

}  // namespace engine
