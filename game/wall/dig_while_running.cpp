#include "game/wall/dig_while_running.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "framework/managers/game_manager.h"
#include "game/wall/dig_budget.h"
#include "game/wall/runtime_circle_clipper.h"

void DigWhileRunning::OnFrame() {
  const bool running = QuarnelEngine::Scripts::Managers::GameManager::Instance()->IsGameInProgress();
  if (!clipper_) clipper_ = GetComponent<RuntimeCircleClipper>();
  if (RuntimeCircleClipper* clipper = clipper_.Get()) clipper->SetEnabled(running);
  if (running) return;
  // The erase bar's first drag step of the next run shows it again.
  DigBudget::Instance()->HideBars();
}
