#pragma once
// Thorns: a collider that the bump detection sees; re-armed on each activation.
#include "engine/core/component.h"
#include "game/props/own_collider.h"

class Thorn : public engine::Component {
 protected:
  void OnActivate() override { SetOwnColliderEnabled(*this, true); }
};
