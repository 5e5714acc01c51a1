#pragma once
// The window mode's frame loop. A desktop program loops; a browser page must hand each frame back
// to the browser, which calls it again at its next animation frame.
#include <chrono>
#include <functional>

namespace engine::platform {

// Calls `frame` until it returns false, then returns what `finish` returns. In a browser the
// call never returns: the browser calls `frame` once per animation frame, and `finish` after the
// last one, while the callers' locals stay in place.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

// Waits until one frame at `framesPerSecond` has passed since `start`; in a browser the display's
// animation frames pace the loop instead, and this returns at once.
void PaceFrame(std::chrono::steady_clock::time_point start, int framesPerSecond);
// The same for a frame of `length`.
void PaceFrame(std::chrono::steady_clock::time_point start, std::chrono::duration<double> length);

}  // namespace engine::platform
