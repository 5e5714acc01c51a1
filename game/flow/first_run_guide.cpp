/*
 * Follows the game state after each update and drives two graphics from it, the tracing hand and
 * the game-over hint. A change of state decides whether a new run has begun and resets the touch
 * flag and trace clock; a touch during the run then rules out both graphics until the next run.
 * HandPoint checks that the hand may show, advances the clock and asks TracePoint for a place on
 * the pose's strokes, which the camera turns into a screen point.
 */
#include "game/flow/first_run_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/level/level_manager.h"
#include "game/player/player_figures.h"
#include "game/player/pose_outline.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

float Length(const std::vector<engine::Vec2>& stroke) {
  float length = 0;
  for (std::size_t i = 1; i < stroke.size(); ++i) length += glm::length(stroke[i] - stroke[i - 1]);
  return length;
}

// Walks the segments, using up the distance until it falls within one. The stroke must not be
// empty; a distance left over at the end, for example from rounding, gives the last point.
engine::Vec2 PointAlong(const std::vector<engine::Vec2>& stroke, float distance) {
  for (std::size_t i = 1; i < stroke.size(); ++i) {
    const float segment = glm::length(stroke[i] - stroke[i - 1]);
    // The length check keeps repeated points from causing a division by zero.
    if (distance <= segment && segment > 0) return stroke[i - 1] + (stroke[i] - stroke[i - 1]) * (distance / segment);
    distance -= segment;
  }
  return stroke.back();
}

bool TouchBegan() {
  for (int i = 0; i < engine::Input::TouchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

}  // namespace

// Strokes of length 1.8 and 3.6 at speed 1.8 with pause 0.3 take 1 and 2 seconds, a loop of 3.6.
// At 1.1 seconds the hand is lifted; at 2.3 it is halfway along the second stroke; at 3.7 it is
// 0.1 seconds into the first again.
std::optional<engine::Vec2> TracePoint(const std::vector<std::vector<engine::Vec2>>& strokes, float seconds, float speed, float pause) {
  if (!(speed > 0)) return std::nullopt;
  float cycle = 0;
  for (const auto& stroke : strokes)
    if (!stroke.empty()) cycle += Length(stroke) / speed + pause;
  // An empty loop has no position, and fmod by zero would give NaN.
  if (!(cycle > 0)) return std::nullopt;
  float t = std::fmod(std::max(seconds, 0.0f), cycle);
  for (const auto& stroke : strokes) {
    if (stroke.empty()) continue;
    const float drawing = Length(stroke) / speed;
    if (t < drawing) return PointAlong(stroke, t * speed);
    t -= drawing;
    if (t < pause) return std::nullopt;
    t -= pause;
  }
  return std::nullopt;
}

void FirstRunGuide::OnAfterUpdate() {
  GameManager* game = GameManager::Instance();
  const std::string state = game->CurrentState ? game->CurrentState->GetName() : std::string();
  // Checked before the state change below, so a touch that arrives on the frame a run starts is
  // cleared again and does not count as tracing.
  if (state == GameStateName::GameInProgress && TouchBegan()) touched_ = true;
  if (state != state_) {
    // A run starts from the menu or the win screen; coming back from anything else is the same run.
    if (state == GameStateName::GameInProgress && (state_ == GameStateName::Loadout || state_ == GameStateName::Win)) {
      firstRun_ = DataManager::Instance()->Level == 1;
      touched_ = false;
      traceTime_ = 0;
    }
    if (Hint) Hint->GetSceneObject().SetActive(state == GameStateName::GameOver && firstRun_ && !touched_);
    state_ = state;
  }
  const std::optional<engine::Vec2> point = HandPoint();
  if (!Hand) return;
  Hand->GetSceneObject().SetActive(point.has_value());
  if (point) Hand->SetScreenPosition(*point);
}

std::optional<engine::Vec2> FirstRunGuide::HandPoint() {
  GameManager* game = GameManager::Instance();
  if (state_ != GameStateName::GameInProgress || !firstRun_ || touched_ || game->IsBump) return std::nullopt;
  // Level 1's first wall only: the shadow figure moves on to the next wall once that is placed.
  if (LevelManager::Instance()->_obstacleIndex != 1) return std::nullopt;
  const engine::Animator* pose = game->ShadowCharacter ? player::FigureAnimator(*game->ShadowCharacter) : nullptr;
  const auto* wall = DestructibleTerrainManager::Instance().CurrentWall();
  const engine::Camera* camera = engine::Camera::Main();
  // The silhouette to trace is there once the pose has frozen.
  if (!pose || pose->GetSpeed() != 0 || !wall || !camera) return std::nullopt;
  // The clock runs only on frames that pass the checks above, so the trace begins at the first
  // stroke when the pose first freezes.
  traceTime_ += engine::Time::DeltaTime();
  const std::optional<engine::Vec2> tip = TracePoint(player::PoseStrokes(*pose), traceTime_, TraceSpeed, TracePause);
  if (!tip) return std::nullopt;
  // Strokes carry only x and y; the wall's z places the fingertip at the wall's depth before
  // projection.
  return engine::Vec2(camera->WorldToScreenPoint(engine::Vec3(*tip, wall->GetTransform().GetPosition().z)));
}
