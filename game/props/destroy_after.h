#pragma once
// Destroys its object a while after each activation: for effects cloned where something happened.
#include "engine/core/component.h"

class DestroyAfter : public engine::Component {
 public:
  float Seconds = 1.5f;

 protected:
  void OnActivate() override;
};
