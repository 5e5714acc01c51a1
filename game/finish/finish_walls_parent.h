#pragma once
// The multiplier walls of the finish area, labelled in groups of growing size: one wall at the start
// value + 0.2, two at + 0.4, three at + 0.6, ..., the last wall one step above the group before it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class FinishWall;

class FinishWallsParent : public engine::Component {
 public:
  // From the first wall to the last.
  std::vector<engine::Ref<FinishWall>> _finishWallList;
  // Shown again at each activation.
  std::vector<engine::Ref<engine::SceneObject>> _finishGem;
  float _startMultipyCount = 1;
  int _nextMultiply = 1;
  float _multiply = 0;

  void SetStartMultiply(float start);
  void Refresh();
  // Labels up to `multiplyCount` walls from `index` on; returns the index of the last one labelled.
  int SetMultiplier(float multiplyCount, int index);
  void SetLastObject();

 protected:
  void OnActivate() override;
};
