#pragma once
// Where the data folder's files last. On the desktop they are on disk, durable once flushed. In a
// browser the folder lives in memory, mounted from the page's IndexedDB before the app starts
// (app/web/storage.js); each change is copied back there, so a reload finds it again.
namespace engine::platform {

// A file of the data folder was written: a browser copies the folder to its persistent storage.
void DataFolderChanged();

}  // namespace engine::platform
