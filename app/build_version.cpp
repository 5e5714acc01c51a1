/*
 * Hands out the version text that the build supplies as the DIGDANCE_VERSION macro.
 */
#include "app/build_version.h"

namespace app {
const char* BuildVersion() { return DIGDANCE_VERSION; }
}  // namespace app
