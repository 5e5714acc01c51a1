/*
 * Compares the bar's fill with a threshold after each update, recolours the bar to match, and
 * sounds only on the upward crossing.
 */
#include "game/feedback/budget_warning.h"

#include <cmath>

#include "engine/core/time.h"
#include "framework/managers/sound_manager.h"

namespace {

// The warning colour throbs three times a second toward white.
constexpr float kThrobHz = 3;
constexpr float kThrobDepth = 0.35f;

}  // namespace

void BudgetWarning::OnAfterUpdate() {
  if (!bar) return;
  const bool warning = bar->FillAmount() >= warningShare;
  if (warning && !warning_ && sound) QuarnelEngine::Scripts::Managers::SoundManager::Instance()->PlaySound(sound, false, false, 1);
  warning_ = warning;
  if (!warning) {
    bar->color = normalColor;
    return;
  }
  // The sine is shifted to 0..1 and scaled, so the mix toward white runs from 0 to 0.35.
  const float throb = kThrobDepth * 0.5f * (1 + std::sin(6.2831853f * kThrobHz * engine::Time::TimeSinceStart()));
  bar->color = glm::mix(warningColor, engine::Color(1), throb);
  // The mix blends alpha toward 1 as well, so the warning colour's own is put back.
  bar->color.w = warningColor.w;
}
