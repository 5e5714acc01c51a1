/*
 * Watches a displayed number from frame to frame and ticks when it rises.
 */
#include "game/feedback/count_up_ticks.h"

#include "engine/core/time.h"
#include "framework/managers/sound_manager.h"
#include "game/flow/number_format.h"

long long CountUpTicks::Shown() const { return text ? ShownNumber(text->text) : 0; }

void CountUpTicks::OnActivate() {
  // Starting from the number already shown keeps activation itself from ticking.
  last_ = Shown();
  lastTick_ = -1;
}

void CountUpTicks::OnAfterUpdate() {
  const long long shown = Shown();
  const bool rose = shown > last_;
  // Updated even when no tick plays, so a rise inside minGap is dropped, not delayed.
  last_ = shown;
  const float now = engine::Time::TimeSinceStart();
  if (!rose || !sound || (lastTick_ >= 0 && now - lastTick_ < minGap)) return;
  lastTick_ = now;
  QuarnelEngine::Scripts::Managers::SoundManager::Instance()->PlaySound(sound, false, false, 1);
}
