#pragma once
// Shows its listed objects again each time it is activated: a pick-up taken on a pooled piece
// switches itself off, and the piece comes out of its pool again with the pick-up still off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class ReshowOnActivate : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Objects;

 protected:
  void OnActivate() override {
    for (const auto& object : Objects)
      if (object) object->SetActive(true);
  }
};
