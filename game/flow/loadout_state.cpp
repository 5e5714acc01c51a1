/*
 * Runs the menu state: entering it loads the saved data into the labels, restores the view, stops
 * the game and refreshes the market before its screen is shown, and leaving hides that screen.
 * Starting a run is only a state switch. Toggling endless mode flips a flag and then redraws the
 * widgets that depend on it. Widgets left unset are skipped.
 */
#include "game/flow/loadout_state.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/data_manager.h"
#include "framework/variables/game_state_name.h"
#include "game/flow/market.h"
#include "game/flow/run_view.h"

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Variables::GameStateName;

namespace {

constexpr float kInfiniteTextEndlessY = -125;
constexpr float kInfiniteTextNormalY = -242;

}  // namespace

std::string LoadoutState::GetName() const { return std::string(GameStateName::Loadout); }

void LoadoutState::Enter(GameState* /*from*/) {
  LoadLevel();
  RestoreRunView(*manager);
  manager->StopGame();
  if (manager->Market) manager->Market->RefreshMarket();
  GetSceneObject().SetActive(true);
}

void LoadoutState::Exit(GameState* /*to*/) { GetSceneObject().SetActive(false); }

void LoadoutState::StartGame() { manager->SwitchState(GameStateName::GameInProgress); }

void LoadoutState::InfiniteMode() {
  _isInfinite = !_isInfinite;
  RefreshInfiniteButton();
}

void LoadoutState::RefreshInfiniteButton() {
  const int level = DataManager::Instance()->Level;
  // Level 1 hides the panel; it appears from level 2.
  if (InfinitePanel) InfinitePanel->SetActive(level > 1);
  if (InfiniteText) {
    // In normal mode the text shows on multiples of five: level 10 shows it, level 7 only in
    // endless mode.
    InfiniteText->SetEnabled(_isInfinite || level % 5 == 0);
    if (auto* rect = InfiniteText->GetComponent<engine::ui::UiRect>()) rect->position.y = _isInfinite ? kInfiniteTextEndlessY : kInfiniteTextNormalY;
  }
  // Sprite 1 is the endless look, 0 the normal one; a list too short for the index leaves the
  // sprite unchanged.
  const std::size_t look = _isInfinite ? 1 : 0;
  if (InfiniteButton && look < _imageList.size()) InfiniteButton->sprite = _imageList[look];
  // The caption offers the other mode.
  if (EndlessModeText) EndlessModeText->text = _isInfinite ? "NORMAL\nMODE" : "ENDLESS\nMODE";
  if (LevelText) LevelText->GetSceneObject().SetActive(!_isInfinite);
}

void LoadoutState::LoadLevel() {
  if (StartText) StartText->text = "Loading...";
  if (StartButton) StartButton->SetEnabled(false);
  DataManager* data = DataManager::Instance();
  // Must come before the labels below, which read the level it loads.
  data->LoadData();
  if (LevelText) LevelText->text = "LEVEL " + std::to_string(data->Level);
  if (InfiniteText && data->Level % 5 == 0) InfiniteText->SetEnabled(true);
  if (StartText) StartText->text = PlayText;
  if (StartButton) StartButton->SetEnabled(true);
}
