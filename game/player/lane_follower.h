#pragma once
// Takes the character into the lane of the wall it must pass: the wall that carries the shadow
// figure (the last lane of an obstacle group). The walls come to the character and a drag digs
// rather than steers, so without this a wall in a side lane could never be passed, and the centre
// wall of three could not be dug while the silhouette lies on the right one.
#include "engine/core/component.h"

class LaneFollower : public engine::Component {
 public:
  // Units per second across the road.
  float speed = 5;

 protected:
  void OnFrame() override;
};
