/*
 * Forwards a pulse to the running engine's haptics system, or drops it.
 */
#include "engine/input/haptics.h"

namespace engine {

void Haptics::Pulse(float strength, float seconds) {
  if (!Runtime::Exists()) return;
  if (Haptics* haptics = Runtime::Current().GetSystem<Haptics>()) haptics->Play(strength, seconds);
}

}  // namespace engine
