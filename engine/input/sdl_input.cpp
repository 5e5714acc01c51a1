/*
 * Translates SDL events into input events and publishes them once per poll. HandleEvent runs for
 * each SDL event and queues the result in the builder; PollInput then turns the queue into the
 * snapshot. The fingers_ map ties SDL's finger ids to small ids from the finger's down until its
 * up or the loss of window focus.
 */
#include "engine/input/sdl_input.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>
#include <SDL2/SDL_video.h>

#include <set>

#include "engine/platform/screen.h"

namespace engine {

using Kind = InputEvent::Kind;

SdlInput::SdlInput() { CurrentInputFrame() = InputFrame{}; }
SdlInput::~SdlInput() { CurrentInputFrame() = InputFrame{}; }

Vec2 SdlInput::FingerToPixels(float x, float y) {
  // A finger at (0.25, 0.25) on an 800 by 600 screen gives (200, 450): y is flipped.
  return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

Vec2 SdlInput::PointToPixels(Uint32 windowId, int x, int y) {
  float scaleX = 1, scaleY = 1;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(w);
      scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(h);
    }
  }
  // With a 400 by 300 point window and an 800 by 600 pixel screen, point (100, 50) becomes (200,
  // 600 - 100 = 500). If the window is unknown, the scale stays 1.
  return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::Height()) - static_cast<float>(y) * scaleY};
}

// Fingers get the smallest id not held by another finger, as players expect touch 0 to be the first finger.
int SdlInput::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate) {
  const auto key = std::make_pair(touch, finger);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  // Motion and up events do not allocate, so a finger cancelled by focus loss is ignored until its
  // next down.
  if (!allocate) return -1;
  std::set<int> used;
  for (const auto& [k, id] : fingers_) used.insert(id);
  // With ids 0 and 2 in use, the next finger gets 1.
  int id = 0;
  while (used.contains(id)) ++id;
  fingers_[key] = id;
  return id;
}

namespace {

// Mapped by name because SDL numbers the middle button before the right one, while Input puts
// right at 1 and middle at 2. Other buttons give -1 and are ignored.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void SdlInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN: {
      const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, true);
      builder_.Add({Kind::TouchDown, id, {}, FingerToPixels(event.tfinger.x, event.tfinger.y)});
      break;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id >= 0) builder_.Add({Kind::TouchMove, id, {}, FingerToPixels(event.tfinger.x, event.tfinger.y)});
      break;
    }
    case SDL_FINGERUP: {
      const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id < 0) break;
      // The builder takes no position from a TouchUp, so the lift point is sent as a move first.
      builder_.Add({Kind::TouchMove, id, {}, FingerToPixels(event.tfinger.x, event.tfinger.y)});
      builder_.Add({Kind::TouchUp, id, {}, {}});
      // The id is free at once. If a new finger takes it in the same frame, the builder holds that
      // down back until the old touch has shown as Ended.
      fingers_.erase({event.tfinger.touchId, event.tfinger.fingerId});
      break;
    }
    case SDL_MOUSEMOTION:
      builder_.Add({Kind::MouseMove, 0, {}, PointToPixels(event.motion.windowID, event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MouseButton(event.button.button);
      if (button < 0) break;
      builder_.Add({Kind::MouseMove, 0, {}, PointToPixels(event.button.windowID, event.button.x, event.button.y)});
      builder_.Add({event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, button, {}, {}});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a new press.
      if (event.key.repeat) break;
      builder_.Add({event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, SDL_GetKeyName(event.key.keysym.sym), {}});
      break;
    case SDL_WINDOWEVENT:
      // Fingers on a window that lost focus will never report their lift: cancel them.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) break;
      for (const auto& [finger, id] : fingers_) builder_.Add({Kind::TouchCancel, id, {}, {}});
      fingers_.clear();
      break;
    default:
      break;
  }
}

void SdlInput::PollInput() {
  InputFrame& frame = CurrentInputFrame();
  frame.touchSupported = SDL_GetNumTouchDevices() > 0;
  builder_.Publish(frame);
}

}  // namespace engine
