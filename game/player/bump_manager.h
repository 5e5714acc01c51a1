#pragma once
// On the bump figure: once every sensor has been clear of wall edges for more than half a second,
// the approaching wall speeds up from its approach speed to 60, once per wall. The test is armed
// 1 s after each wall is placed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace QuarnelEngine::Scripts::Helpers {
class AutoMover;
}
class BumpController;

class BumpManager : public engine::Component {
 public:
  static constexpr float kRushSpeed = 60;

  std::vector<engine::Ref<BumpController>> _bumps;
  engine::Ref<QuarnelEngine::Scripts::Helpers::AutoMover> _autoMover;
  bool _updateEnabled = false;

  // The mover of the wall just placed; the test waits 1 s before it runs.
  void SetAutoMover(QuarnelEngine::Scripts::Helpers::AutoMover* autoMover);
  void SetUpdateEnabledTrue() { _updateEnabled = true; }

 protected:
  void OnFrame() override;
};
