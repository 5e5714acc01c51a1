/*
 * Turns a button into a scheduled touch at its centre, after checking that it can take a press.
 */
#include "game/tools/button_tap.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

int TapButton(engine::ScriptedInput& input, const engine::ui::Button& button, int frame) {
  if (!button.IsActiveAndEnabled() || !button.interactable) return 0;
  const auto* rect = button.GetComponent<engine::ui::UiRect>();
  if (!rect) return 0;
  // The later frame wins: asked for frame 0 with 3 frames still to wait, the tap goes to frame 3
  // and the result is 5.
  const int at = std::max(frame, button.FramesUntilPressable());
  input.Tap(0, rect->ScreenRect().Center(), at);
  return at + 2;
}
