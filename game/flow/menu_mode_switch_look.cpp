/*
 * When the panel is activated, asks the LoadoutState on the same object to redraw its switch, and
 * does nothing if there is none.
 */
#include "game/flow/menu_mode_switch_look.h"

#include "game/flow/loadout_state.h"

void MenuModeSwitchLook::OnActivate() {
  if (auto* menu = GetComponent<LoadoutState>()) menu->RefreshInfiniteButton();
}
