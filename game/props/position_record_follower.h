#pragma once
// Puts its object where a recorder's object was `Delay` recorded frames ago, on the axes it follows;
// the other axes keep the object's own world coordinate.
#include "engine/core/component.h"
#include "game/props/position_recorder.h"

class PositionRecordFollower : public engine::Component {
 public:
  engine::Ref<PositionRecorder> Target;
  // Recorded frames to lag behind; 1 is the newest entry, a whole multiple of the history's length
  // (0 among them) the target's current position.
  int Delay = 0;
  bool _followPositionX = false;
  bool _followPositionY = false;
  bool _followPositionZ = false;

 protected:
  void OnFrame() override;
};
