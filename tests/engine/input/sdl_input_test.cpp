/*
 * Feeds hand-made SDL events to the SDL input backend and checks the resulting Input state, with
 * no engine or window. HandleEvent takes events in and PollInput starts a new frame from them, so
 * each poll in a test stands for one frame. Tests that check pixel positions set the screen size
 * first.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/screen.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// As in SDL's own finger events, x and y are fractions of the window from 0 to 1, with y growing
// downward.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(SdlInputTest, FingersBecomePixelsWithYUpAndSmallIds) {
  engine::Screen::SetSize(540, 960);
  engine::SdlInput input;
  input.HandleEvent(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f));
  input.PollInput();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // 0.5 * 540 = 270, and (1 - 0.25) * 960 = 720, since y is flipped to grow upward.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 720));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(0, 0));

  // The first finger lifts; a new finger takes the freed id 0 once the old touch has ended.
  input.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.1f, 1.0f));
  input.HandleEvent(Finger(SDL_FINGERUP, 900, 0.5f, 0.25f));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f));
  input.PollInput();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(54, 0));
  input.PollInput();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The list is ordered by arrival, not by id: the older finger moved up to index 0 with id 1, and
  // the new one follows it with id 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(540, 960));
}

TEST(SdlInputTest, LosingFocusCancelsTheFingers) {
  engine::SdlInput input;
  input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  input.PollInput();
  // A second poll takes the finger past its Began frame, so the cancel meets a held touch.
  input.PollInput();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.HandleEvent(focus);
  input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));  // a late lift of the cancelled finger is ignored
  input.PollInput();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  input.PollInput();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(SdlInputTest, KeysAreNamedInLowerCaseAndRepeatsIgnored) {
  engine::SdlInput input;
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  input.PollInput();
  for (const char* name : {"space", "a", "left", "escape"}) EXPECT_TRUE(Input::GetKeyDown(name)) << name;
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE, true));
  input.HandleEvent(Key(SDL_KEYUP, SDLK_a));
  input.PollInput();
  EXPECT_FALSE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  EXPECT_FALSE(Input::GetKey("a"));
  // Left is still down and is enough to hold the axis at -1 after a is released.
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
}

TEST(SdlInputTest, MouseButtonsAndPositionWithYUp) {
  engine::Screen::SetSize(540, 960);
  engine::SdlInput input;
  // SDL numbers the left button 1 and the right 3, while Input uses 0 and 1, so subtracting one
  // would not do.
  input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 0));
  input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0));
  input.PollInput();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // y is 960 - 0: the flip subtracts from the full height, not from height - 1.
  EXPECT_EQ(Input::MousePosition(), Vec2(10, 960));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  input.HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 960));
  input.PollInput();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The touch takes its last position from the release event itself; no motion event was sent.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(20, 0));
}

}  // namespace
