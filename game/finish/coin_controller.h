#pragma once
// Shows its coin again, upright, once the bump sensor on its parent has been clear of walls.
#include "engine/core/component.h"
#include "engine/core/object.h"

class CoinController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _coin;

 protected:
  void OnFrame() override;
};
