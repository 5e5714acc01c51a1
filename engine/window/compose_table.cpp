/*
 * Sets one environment variable, except in Emscripten builds, where it does nothing.
 */
#include "engine/window/compose_table.h"

#include <cstdlib>

namespace engine {

void LeaveOutComposeTable() {
#ifndef __EMSCRIPTEN__
  // The final 0 keeps a value that is already set.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

}  // namespace engine
