#pragma once
// Input from SDL events: touch screens (SDL_FINGER*), the mouse and the keyboard. The window system
// owns the event pump and hands every event to HandleEvent (window events included); install it before this system so that the
// events of a frame are published in the same frame's poll.
#include <SDL2/SDL_events.h>

#include <map>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/input/input_frame.h"

namespace engine {

class SdlInput : public EngineSystem {
 public:
  SdlInput();
  ~SdlInput() override;

  void HandleEvent(const SDL_Event& event);
  void PollInput() override;

 private:
  // Touch positions are pixels with y up; SDL gives window-relative fractions with y down.
  static Vec2 FingerToPixels(float x, float y);
  // Mouse positions come in window points; high-DPI drawables have more pixels than points.
  static Vec2 PointToPixels(Uint32 windowId, int x, int y);
  int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate);

  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  InputFrameBuilder builder_;
};

}  // namespace engine
