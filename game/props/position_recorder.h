#pragma once
// Keeps the recent world positions of its object, newest first, for delayed followers to replay.
#include <deque>

#include "engine/core/component.h"
#include "engine/core/math.h"

class PositionRecorder : public engine::Component {
 public:
  // Index 0 is the newest entry; the history itself, not a copy.
  const std::deque<engine::Vec3>& PositionHistory() const { return _positionHistory; }

  std::deque<engine::Vec3> _positionHistory;
  int _maxHistory = 200;

 protected:
  // Each activation starts the history over.
  void OnActivate() override { _positionHistory.clear(); }
  void OnFrame() override;
};
