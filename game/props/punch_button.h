#pragma once
// A floor button that rises when activated and releases its puncher once, when something on the
// "GameCube" layer steps into it.
#include "engine/core/component.h"
#include "game/props/puncher.h"

class PunchButton : public engine::Component {
 public:
  engine::Ref<Puncher> _puncher;

  // The button's world y when armed and when pressed down.
  static constexpr float kRaisedY = 1.1f;
  static constexpr float kPressedY = 0.91f;
  static constexpr float kTravelSeconds = 0.2f;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnActivate() override;
};
