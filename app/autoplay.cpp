#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/flow/game_over_state.h"
#include "game/flow/loadout_state.h"
#include "game/flow/win_state.h"
#include "game/player/bump_controller.h"
#include "game/player/bump_manager.h"
#include "game/player/player_figures.h"
#include "game/player/pose_outline.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/dig_budget.h"
#include "game/wall/runtime_circle_clipper.h"

namespace app {
namespace {

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

constexpr int kFinger = 0;
// A player looks before tapping: frames between a screen appearing and the tap.
constexpr int kReactionFrames = 20;
// Finger steps along a stroke, in world units on the face.
constexpr float kStrokeStep = 0.2f;
// Frames to wait, once the strokes are done, for the wall to speed up before touching up the hole.
constexpr int kTouchUpWait = 50;
constexpr int kMaxTouchUps = 3;
// The rough hand looks and touches up at most this many times while the wall crawls.
constexpr int kMaxRoughTouchUps = 6;
// The screen height the rough hand's pixels are set for.
constexpr float kRoughScreenHeight = 960;
// Dig points kept back from the budget for the touch-ups.
constexpr int kReserve = 4;

// Counts the dig points a path would add, by the clipper's own rule: a point counts when it lies
// more than a quarter of the brush away, in x or in y, from every point counted before.
class DigPointCount {
 public:
  DigPointCount(std::vector<engine::Vec2> existing, float diameter) : points_(std::move(existing)), h_(diameter * 0.25f) {}
  bool Adds(const engine::Vec2& p) const {
    return std::none_of(points_.begin(), points_.end(), [&](const engine::Vec2& q) { return std::abs(p.x - q.x) <= h_ && std::abs(p.y - q.y) <= h_; });
  }
  void Add(const engine::Vec2& p) {
    if (Adds(p)) points_.push_back(p);
  }
  std::size_t Count() const { return points_.size(); }

 private:
  std::vector<engine::Vec2> points_;
  float h_;
};

float ScreenScale() { return engine::Screen::Height() > 0 ? static_cast<float>(engine::Screen::Height()) / kRoughScreenHeight : 1.0f; }

engine::Vec2 OnScreen(const engine::Camera& camera, const engine::Vec2& onFace, float faceZ) {
  return engine::Vec2(camera.WorldToScreenPoint(engine::Vec3(onFace, faceZ)));
}

}  // namespace

Autoplayer::Autoplayer(Autoplay mode, engine::ScriptedInput& input, std::uint64_t seed)
    : mode_(mode), input_(input), hand_(seed, ScreenScale()) {}

void Autoplayer::Tap(const engine::ui::Button* button) {
  if (!button || !button->interactable || !button->GetSceneObject().IsActiveInHierarchy()) return;
  const auto* rect = button->GetComponent<engine::ui::UiRect>();
  if (!rect) return;
  // A button just shown takes no press yet: the finger comes down once it can.
  input_.Tap(kFinger, rect->ScreenRect().Center(), button->FramesUntilPressable());
  framesInState_ = 0;
}

void Autoplayer::BeforeFrame(engine::Scene& scene) {
  auto* gm = scene.FindFirstOfType<GameManager>();
  if (!gm || !gm->CurrentState) return;
  const std::string state = gm->CurrentState->GetName();
  if (state != state_) {
    state_ = state;
    framesInState_ = 0;
    plan_.clear();
  }
  ++framesInState_;
  if (input_.Pending()) return;

  if (state != GameStateName::GameInProgress) {
    if (framesInState_ < kReactionFrames) return;
    if (state == GameStateName::Loadout)
      if (auto* loadout = dynamic_cast<LoadoutState*>(gm->CurrentState.Get())) Tap(loadout->StartButton.Get());
    if (state == GameStateName::Win)
      if (auto* win = dynamic_cast<WinState*>(gm->CurrentState.Get())) Tap(win->NextLevelButton.Get());
    if (state == GameStateName::GameOver)
      if (auto* over = dynamic_cast<GameOverState*>(gm->CurrentState.Get())) Tap(over->RestartButton.Get());
    return;
  }
  if (mode_ == Autoplay::Lose) return;

  DestructibleTrunk* wall = DestructibleTerrainManager::Instance().CurrentWall();
  if (!wall) return;
  if (wall != wall_.Get()) {
    wall_ = wall;
    wallFrames_ = 0;
    touchUps_ = 0;
    plan_.clear();
  }
  ++wallFrames_;
  if (!plan_.empty()) {
    // The rough hand looks at the wall once its finger is done.
    if (mode_ == Autoplay::Rough) wallFrames_ = 0;
    PlayStep(*wall);
    return;
  }
  // Dig once the pose has frozen: the shadow figure's animator stands still.
  const engine::SceneObject* shadow = gm->ShadowCharacter.Get();
  const engine::Animator* animator = shadow ? player::FigureAnimator(*shadow) : nullptr;
  if (!animator || animator->GetSpeed() != 0 || wall->GetTransform().GetPosition().z < 1) return;
  if (mode_ == Autoplay::Rough) {
    if (touchUps_ == 0) {
      PlanRoughDig(scene, *wall);
    } else if (touchUps_ <= kMaxRoughTouchUps && wallFrames_ > lookFrames_) {
      PlanRoughTouchUps(scene, *wall);
    } else {
      return;
    }
    ++touchUps_;
    wallFrames_ = 0;
    lookFrames_ = hand_.CheckFrames();
    if (!plan_.empty()) PlayStep(*wall);
    return;
  }
  if (touchUps_ == 0) {
    PlanDig(scene, *wall);
    touchUps_ = 1;
    wallFrames_ = 0;
  } else if (touchUps_ <= kMaxTouchUps && wallFrames_ > kTouchUpWait) {
    PlanTouchUps(scene);
    ++touchUps_;
    wallFrames_ = 0;
  }
  if (!plan_.empty()) PlayStep(*wall);
}

void Autoplayer::PlanDig(engine::Scene& scene, DestructibleTrunk& /*wall*/) {
  auto* gm = scene.FindFirstOfType<GameManager>();
  const auto* digBudget = scene.FindFirstOfType<DigBudget>();
  auto* clipper = scene.FindFirstOfType<RuntimeCircleClipper>();
  const engine::Animator* animator = gm && gm->ShadowCharacter ? player::FigureAnimator(*gm->ShadowCharacter) : nullptr;
  if (!digBudget || !clipper || !animator) return;
  DigPointCount count(digBudget->BlockTouchPoints, clipper->diameter);
  const auto budget = static_cast<std::size_t>(std::max(0.0f, digBudget->MaxTouchAmount - kReserve));
  for (const std::vector<engine::Vec2>& stroke : player::PoseStrokes(*animator)) {
    if (stroke.empty()) continue;
    // Sample the stroke finely, as a finger moving at a steady pace would be seen.
    std::vector<engine::Vec2> points{stroke.front()};
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      const engine::Vec2 from = stroke[i - 1], to = stroke[i];
      const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / kStrokeStep)));
      for (int k = 1; k <= steps; ++k) points.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    }
    bool started = false;
    for (const engine::Vec2& p : points) {
      if (count.Adds(p) && count.Count() >= budget) break;
      count.Add(p);
      plan_.push_back({p, !started, false});
      started = true;
    }
    if (started) plan_.push_back({points.back(), false, true});
  }
}

void Autoplayer::PlanTouchUps(engine::Scene& scene) {
  auto* gm = scene.FindFirstOfType<GameManager>();
  BumpManager* bump = gm ? gm->BumpCharacter.Get() : nullptr;
  // Sped up: the hole already fits.
  if (!bump || !bump->_autoMover || bump->_autoMover->Speed >= BumpManager::kRushSpeed) return;
  for (const auto& sensor : bump->_bumps) {
    if (!sensor || sensor->IsClear()) continue;
    const engine::Vec3 c = sensor->GetTransform().GetPosition();
    constexpr float r = 0.25f;
    plan_.push_back({engine::Vec2(c.x + r, c.y), true, false});
    for (int k = 1; k <= 8; ++k) {
      const float a = static_cast<float>(k) * 3.14159265f / 4;
      plan_.push_back({engine::Vec2(c.x + r * std::cos(a), c.y + r * std::sin(a)), false, false});
    }
    plan_.push_back({engine::Vec2(c.x + r, c.y), false, true});
  }
}

void Autoplayer::PlanRoughDig(engine::Scene& scene, DestructibleTrunk& wall) {
  auto* gm = scene.FindFirstOfType<GameManager>();
  const engine::Animator* animator = gm && gm->ShadowCharacter ? player::FigureAnimator(*gm->ShadowCharacter) : nullptr;
  const engine::Camera* camera = engine::Camera::Main();
  if (!animator || !camera) return;
  const auto strokes = player::PoseStrokes(*animator);
  if (strokes.empty() || strokes.front().size() < 3) return;
  const float z = wall.GetTransform().GetPosition().z;
  // The torso's stroke runs from the hips up; the body's centre lies halfway to the chest.
  const std::vector<engine::Vec2>& torso = strokes.front();
  const engine::Vec2 centre = OnScreen(*camera, (torso[0] + torso[2]) * 0.5f, z);
  std::vector<std::vector<engine::Vec2>> limbs;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    std::vector<engine::Vec2> limb;
    // The head's stroke starts at the chest, above the centre.
    for (std::size_t k = i == 0 ? 2 : 0; k < strokes[i].size(); ++k) limb.push_back(OnScreen(*camera, strokes[i][k], z));
    limbs.push_back(std::move(limb));
  }
  Append(hand_.Strokes(centre, limbs));
}

void Autoplayer::PlanRoughTouchUps(engine::Scene& scene, DestructibleTrunk& wall) {
  auto* gm = scene.FindFirstOfType<GameManager>();
  BumpManager* bump = gm ? gm->BumpCharacter.Get() : nullptr;
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera || !bump || !bump->_autoMover || bump->_autoMover->Speed >= BumpManager::kRushSpeed) return;
  // What still blocks the wall shows on it: the parts of the pose left undug.
  std::vector<engine::Vec2> blocking;
  const float z = wall.GetTransform().GetPosition().z;
  for (const auto& sensor : bump->_bumps)
    if (sensor && !sensor->IsClear()) blocking.push_back(OnScreen(*camera, engine::Vec2(sensor->GetTransform().GetPosition()), z));
  Append(hand_.TouchUps(blocking));
}

void Autoplayer::Append(const std::vector<FingerStep>& steps) {
  for (const FingerStep& s : steps)
    plan_.push_back({s.screen, s.kind == FingerStep::Kind::Down, s.kind == FingerStep::Kind::Up, true, s.kind == FingerStep::Kind::Wait});
}

void Autoplayer::PlayStep(DestructibleTrunk& wall) {
  const Step step = plan_.front();
  plan_.pop_front();
  if (step.wait) return;
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  if (step.up) {
    input_.TouchUp(kFinger);
    return;
  }
  // Where the point on the face is seen now: the wall keeps coming closer during the stroke. A
  // finger's point stays where it is on the glass.
  const engine::Vec2 screen = step.onScreen ? step.point : OnScreen(*camera, step.point, wall.GetTransform().GetPosition().z);
  if (step.down)
    input_.TouchDown(kFinger, screen);
  else
    input_.TouchMove(kFinger, screen);
}

}  // namespace app
