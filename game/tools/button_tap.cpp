#include "game/tools/button_tap.h"

#include "engine/core/scene_object.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

bool TapButton(engine::ScriptedInput& input, const engine::ui::Button& button, int frame) {
  if (!button.IsActiveAndEnabled() || !button.interactable) return false;
  const auto* rect = button.GetComponent<engine::ui::UiRect>();
  if (!rect) return false;
  input.Tap(0, rect->ScreenRect().Center(), frame);
  return true;
}
