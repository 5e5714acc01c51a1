/*
 * Calls a caller's frame function until it returns false, then its finish function. The native
 * build loops on the calling thread, while the Emscripten build hands both functions to the
 * browser's main loop in a heap object that the last frame frees.
 */
#include "engine/platform/frame_loop.h"

#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void OneFrame(void* state) {
  auto* loop = static_cast<Loop*>(state);
  if (loop->frame()) return;
  // Cancelled first, so that no later frame is called with the loop state freed below.
  emscripten_cancel_main_loop();
  loop->finish();
  delete loop;
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  auto* loop = new Loop{std::move(frame), std::move(finish)};
  // Ends this call without unwinding its callers, whose locals the frames go on using.
  emscripten_set_main_loop_arg(OneFrame, loop, 0, true);
  return 0;
}

void PaceFrame(std::chrono::steady_clock::time_point, std::chrono::duration<double>) {}

#else

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

void PaceFrame(std::chrono::steady_clock::time_point start, std::chrono::duration<double> length) {
  std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(length));
}

#endif

void PaceFrame(std::chrono::steady_clock::time_point start, int framesPerSecond) {
  // The 1.0 keeps the division in floating point: 60 gives about 0.0167 s, where integer division
  // would give 0.
  PaceFrame(start, std::chrono::duration<double>(1.0 / framesPerSecond));
}

}  // namespace engine::platform
