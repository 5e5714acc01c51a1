#pragma once
// Where the data folder's files last. On the desktop they are on disk, durable once flushed. In a
// browser the folder lives in memory, mounted from the page's IndexedDB before the app starts
// (app/web/storage.js); each change is copied back there, so a reload finds it again.
#include <filesystem>

namespace engine::platform {

// `file` of the data folder was written: a browser copies it, and whatever else changed in the
// folder since the last copy, to its persistent storage.
void DataFolderChanged(const std::filesystem::path& file);

}  // namespace engine::platform
