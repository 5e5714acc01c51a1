/*
 * Toggles music or effects in the sound manager and redraws the switch from what the manager then
 * reports. The component keeps no on/off state of its own, so it cannot drift from the manager.
 */
#include "game/flow/sound_switch.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/managers/sound_manager.h"

using QuarnelEngine::Scripts::Managers::SoundManager;

void SoundSwitch::Toggle() {
  SoundManager* sound = SoundManager::Instance();
  if (kind == Kind::Music) sound->ToggleMusic();
  else sound->ToggleSound();
  Refresh();
}

// Picks up a preference that changed while the switch was hidden.
void SoundSwitch::OnActivate() { Refresh(); }

void SoundSwitch::Refresh() {
  const SoundManager* sound = SoundManager::Instance();
  const bool off = kind == Kind::Music ? sound->IsMusicOff() : sound->IsSoundOff();
  if (_caption) _caption->text = std::string(kind == Kind::Music ? "MUSIC" : "SOUND") + (off ? "\nOFF" : "\nON");
  if (_image) _image->color = off ? engine::Color(0.3f, 0.3f, 0.35f, 0.8f) : engine::Color(0.18f, 0.36f, 0.78f, 1);
}
