#pragma once
// Redraws the menu's endless-mode switch each time the menu is shown. The loadout state redraws it
// only when it is toggled, so the switch would otherwise keep its first look: shown on level 1,
// where there is no endless mode to offer, or hidden on later levels if the scene hid it at first.
#include "engine/core/component.h"

class MenuModeSwitchLook : public engine::Component {
 protected:
  // On the loadout state's panel, which the state shows last as it is entered.
  void OnActivate() override;
};
