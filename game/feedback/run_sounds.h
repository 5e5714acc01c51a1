#pragma once
// Plays the run's sound effects through the sound manager as the run's moments come: a rising note
// for each wall passed (the pass particles start), a thud when a limb strikes a wall (the bump
// flag rises), a fanfare when the finish line is reached (the win camera goes live) and a falling
// jingle on game over. The coin plays its own. It watches rather than being called, so the flow
// and the pass detection stay free of sound.
#include <string>

#include "engine/core/component.h"

class RunSounds : public engine::Component {
 protected:
  void OnFrame() override;

 private:
  bool _bump = false;
  bool _passing = false;
  bool _finishReached = false;
  std::string _state;
};
