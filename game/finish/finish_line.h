#pragma once
// The finish line at the end of a level: it rises as it comes into view; when the player's character
// reaches it its blocks burst apart, the win camera goes live, the character turns around, and two
// seconds later the game is won. Pooled: every activation restores the blocks.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routines/routine.h"
#include "framework/helpers/auto_mover.h"

class FinishLine : public engine::Component {
 public:
  // The blocks that fly apart; each carries a rigid body.
  std::vector<engine::Ref<engine::SceneObject>> _cubes;
  // Each block's local position as it was when the finish line was created.
  std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Vec3>> _cubePositions;
  // Moves the line toward the player; may be absent.
  engine::Ref<QuarnelEngine::Scripts::Helpers::AutoMover> _autoMover;
  // The win switch of this activation has been made.
  bool _triggerred = false;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  engine::Routine RotateDelay();
  engine::Routine WinDelay();
  void SetBlocksKinematic(bool kinematic);
};
