#include "engine/platform/data_folder_store.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__
// The page's storage script coalesces overlapping copies; without it (a page of its own) nothing lasts.
EM_JS(void, PersistDataFolder, (const char* file), {
  if (Module.persistDataFolder) Module.persistDataFolder(UTF8ToString(file));
});

void DataFolderChanged(const std::filesystem::path& file) { PersistDataFolder(file.c_str()); }
#else
void DataFolderChanged(const std::filesystem::path&) {}
#endif

}  // namespace engine::platform
