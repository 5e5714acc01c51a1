#pragma once
// The app's persistent data folder and file helpers that never leave a half-written file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

// --data-dir when given, else $XDG_DATA_HOME/digdance, else ~/.local/share/digdance.
void SetPersistentDataPath(std::filesystem::path path);
const std::filesystem::path& PersistentDataPath();

// Writes a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes
// the folder: a crash at any point leaves either the old file or the new one. Creates the folder.
// Returns false (and logs why) when any step fails; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Moves a damaged file aside as `<name>.damaged`; the one set aside before it, if any, becomes
// `<name>.damaged.1` (replacing an older one). Logs the move.
void SetAside(const std::filesystem::path& path, std::string_view reason);

}  // namespace engine::platform
