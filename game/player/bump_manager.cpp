/*
 * Raises the current wall's speed once its sensors are clear; SetAutoMover disarms the test and
 * schedules its arming, and OnFrame disarms it again after the speed-up.
 */
#include "game/player/bump_manager.h"

#include <algorithm>

#include "framework/helpers/auto_mover.h"
#include "framework/managers/game_manager.h"
#include "game/player/bump_controller.h"

namespace {

constexpr float kArmDelaySeconds = 1;

}  // namespace

void BumpManager::SetAutoMover(QuarnelEngine::Scripts::Helpers::AutoMover* autoMover) {
  _autoMover = autoMover;
  _updateEnabled = false;
  Schedule("SetUpdateEnabledTrue", kArmDelaySeconds, [this] { SetUpdateEnabledTrue(); });
}

void BumpManager::OnFrame() {
  // After a strike the run is over: the stopped wall stays where it hit.
  const auto* game = QuarnelEngine::Scripts::Managers::GameManager::Instance();
  if (!game->IsGameInProgress() || game->IsBump || !_autoMover || !_updateEnabled) return;
  // Sensors that are not set are skipped, so an empty list counts as clear and the wall rushes
  // once armed.
  const bool touching = std::any_of(_bumps.begin(), _bumps.end(), [](const auto& bump) { return bump && !bump->IsClear(); });
  if (touching) return;
  _autoMover->Speed = kRushSpeed;
  _updateEnabled = false;
}
