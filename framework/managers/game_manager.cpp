/*
 * Runs the game as named states on a stack and carries out the start, pause and stop of a run.
 * Activation builds the name table and enters the first state; after that, pushing, popping and
 * switching call the exit and entry handlers before they change the stack. Starting a run resets
 * the level and the character before it enables the spawners, and stopping one pauses it before
 * clearing up. Missing parts are skipped.
 */
#include "framework/managers/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/platform/analytics.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/run_steps.h"
#include "framework/variables/game_state_name.h"

namespace QuarnelEngine::Scripts::Managers {

void GameManager::OnActivate() {
  m_StateDict.clear();
  if (states.empty()) return;
  for (auto& state : states) {
    if (!state) continue;
    // Set before the first state is pushed below, so its Enter can already use the manager. If two
    // states share a name, the later one takes the table entry.
    state->manager = this;
    m_StateDict[state->GetName()] = state;
  }
  m_StateStack.clear();
  CurrentState = states[0];
  // The stack was just cleared, so the first state is entered with a null from. CurrentState is
  // already set at this point, unlike in SwitchState.
  if (CurrentState) PushState(CurrentState->GetName());
  if (IsPassedParticle) IsPassedParticle->Stop();
}

void GameManager::OnFirstFrame() {
  engine::Engine::Current().SetTargetFrameRate(TargetFrameRate);
  if (RunSteps* steps = Steps())
    // The character's controller is the one run part on the player character's object.
    if (engine::SceneObject* player = steps->PlayerCharacterObject()) _characterController = player->GetComponent<RunPart>();
}

GameManager::GameState* GameManager::FindState(std::string_view stateName) const {
  const auto it = m_StateDict.find(std::string(stateName));
  return it == m_StateDict.end() ? nullptr : it->second.Get();
}

GameManager::GameState* GameManager::EnterOverTop(std::string_view name) {
  GameState* state = FindState(name);
  if (!state) {
    engine::Log::Error("Can't find the state named " + std::string(name));
    return nullptr;
  }
  // Both run before the stack changes, so the handlers see the old stack. With nothing on the
  // stack (which the game never does for a switch) the new state is simply entered.
  GameState* top = m_StateStack.empty() ? nullptr : m_StateStack.back().Get();
  if (top) top->Exit(state);
  state->Enter(top);
  return state;
}

// The old top gets its Exit although it stays on the stack; PopState enters it again when it is
// uncovered. CurrentState is not changed by either.
void GameManager::PushState(std::string_view name) {
  if (GameState* state = EnterOverTop(name)) m_StateStack.emplace_back(state);
}

void GameManager::PopState() {
  // The last state stays, because without it there would be nothing to return to.
  if (m_StateStack.size() <= 1) {
    engine::Log::Error("Can't pop states, only one in stack.");
    return;
  }
  GameState* top = m_StateStack.back().Get();
  GameState* below = m_StateStack[m_StateStack.size() - 2].Get();
  if (top) top->Exit(below);
  if (below) below->Enter(top);
  // Removed last, so both handlers still find the leaving state on the stack.
  m_StateStack.pop_back();
}

void GameManager::SwitchState(std::string_view newState) {
  GameState* to = EnterOverTop(newState);
  if (!to) return;
  // Changed only after both handlers have run, so during Exit and Enter it still names the old
  // state.
  CurrentState = to;
  // Only the top is replaced: a stack of A, B switched to C becomes A, C.
  if (!m_StateStack.empty()) m_StateStack.pop_back();
  m_StateStack.emplace_back(to);
}

bool GameManager::IsGameInProgress() const {
  // Goes by CurrentState and not by the top of the stack, so a state pushed over a running game
  // does not change the answer.
  return CurrentState && CurrentState->GetName() == Variables::GameStateName::GameInProgress;
}

void GameManager::ShowPerfectText() {
  if (_perfectTexts.empty()) return;
  // The upper bound is left out: three texts give an index of 0, 1 or 2.
  const int index = engine::Random::Range(0, static_cast<int>(_perfectTexts.size()));
  if (_perfectText) _perfectText->text = _perfectTexts[static_cast<std::size_t>(index)];
  if (_perfectTextAnimator) _perfectTextAnimator->Play("TextPopIn");
}

RunSteps* GameManager::Steps() const { return GetComponent<RunSteps>(); }

void GameManager::StartGame() {
  RunSteps* steps = Steps();
  if (steps) steps->ResetLevel();
  if (steps) steps->SetDance();
  ResetCharacterPosition();
  if (_characterController) _characterController->SetEnabled(true);
  for (RunPart* spawner : {ObstacleSpawner.Get(), RoadSpawner.Get()}) {
    if (!spawner) continue;
    // Reset while still disabled, so that the spawner is enabled with its state for the new run in
    // place.
    spawner->ResetForRun();
    spawner->SetEnabled(true);
  }
  engine::analytics::GameStarted(std::to_string(DataManager::Instance()->Level));
}

void GameManager::PauseGame() {
  if (_characterController) _characterController->SetEnabled(false);
  if (ObstacleSpawner) ObstacleSpawner->SetEnabled(false);
  if (RoadSpawner) RoadSpawner->SetEnabled(false);
}

void GameManager::StopGame() {
  // Turns off the controller and the spawners first, so they are disabled while the pools are
  // freed and the character is put back.
  PauseGame();
  ResetCharacterPosition();
  RunSteps* steps = Steps();
  if (steps) steps->FreePools();
  // Before the ragdoll goes off: with a bump still declared, that would start its lose routine.
  IsBump = false;
  RigTriggerCount = 0;
  if (steps) {
    steps->TurnOffRagdoll();
    steps->ResetDance();
    steps->HideEraseBar();
  }
}

void GameManager::ResetCharacterPosition() {
  if (_characterController) _characterController->ResetForRun();
  if (RunSteps* steps = Steps()) steps->ResetCharacter();
}

void GameManager::Save() {
  if (auto* data = engine::Engine::Current().GetScene().FindFirstOfType<DataManager>()) data->SaveData();
}

void GameManager::Load() {
  // Has an effect only if nothing was loaded before, since LoadData returns at once after its
  // first run.
  if (auto* data = engine::Engine::Current().GetScene().FindFirstOfType<DataManager>()) data->LoadData();
}

}  // namespace QuarnelEngine::Scripts::Managers
