#pragma once
// Shows a short notice whenever a write of the save file fails, so that a player does not go on
// believing their progress is kept: the panel is shown for a few seconds, then hidden again.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

class SaveFailureNotice : public engine::Component {
 public:
  static constexpr const char* kMessage = "Progress could not be saved";
  engine::Ref<engine::SceneObject> panel;
  float shownSeconds = 4;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  std::size_t seenFailures_ = 0;
  float shownFor_ = 0;
};
