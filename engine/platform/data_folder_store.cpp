#include "engine/platform/data_folder_store.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__
// The page's storage script coalesces overlapping copies; without it (a page of its own) nothing lasts.
void DataFolderChanged() {
  EM_ASM({
    if (Module.persistDataFolder) Module.persistDataFolder();
  });
}
#else
void DataFolderChanged() {}
#endif

}  // namespace engine::platform
