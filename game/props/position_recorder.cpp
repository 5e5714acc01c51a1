/*
 * Puts the current position in front each frame, then drops the oldest entries beyond _maxHistory.
 */
#include "game/props/position_recorder.h"

#include "engine/core/transform.h"

void PositionRecorder::OnFrame() {
  _positionHistory.push_front(GetTransform().GetPosition());
  while (static_cast<int>(_positionHistory.size()) > _maxHistory) _positionHistory.pop_back();
}
