#include "app/autoplay.h"


#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/game_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/flow/game_over_state.h"
#include "game/flow/loadout_state.h"
#include "game/flow/win_state.h"

namespace app {
namespace {

using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

constexpr int kFinger = 0;
// A player looks before tapping: frames between a screen appearing and the tap.
constexpr int kReactionFrames = 20;

}  // namespace

void Autoplayer::Tap(const engine::ui::Button* button) {
  if (!button || !button->interactable || !button->GetSceneObject().IsActiveInHierarchy()) return;
  const auto* rect = button->GetComponent<engine::ui::UiRect>();
  if (!rect) return;
  input_.Tap(kFinger, rect->ScreenRect().Center());
  framesInState_ = 0;
}

void Autoplayer::BeforeFrame(engine::Scene& scene) {
  auto* gm = scene.FindFirstOfType<GameManager>();
  if (!gm || !gm->CurrentState) return;
  const std::string state = gm->CurrentState->GetName();
  if (state != state_) {
    state_ = state;
    framesInState_ = 0;
  }
  ++framesInState_;
  if (input_.Pending()) return;

  if (state != GameStateName::GameInProgress && framesInState_ >= kReactionFrames) {
    if (state == GameStateName::Loadout)
      if (auto* loadout = dynamic_cast<LoadoutState*>(gm->CurrentState.Get())) Tap(loadout->StartButton.Get());
    if (state == GameStateName::Win)
      if (auto* win = dynamic_cast<WinState*>(gm->CurrentState.Get())) Tap(win->NextLevelButton.Get());
    if (state == GameStateName::GameOver)
      if (auto* over = dynamic_cast<GameOverState*>(gm->CurrentState.Get())) Tap(over->RestartButton.Get());
  }
}

}  // namespace app
