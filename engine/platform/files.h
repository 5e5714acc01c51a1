#pragma once
// The app's persistent data folder and the helpers that read and write the small files in it:
// reads that never block or run out of memory, writes that never leave a half-written file, and a
// record of every write that failed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// --data-dir when given, else $XDG_DATA_HOME/digdance, else ~/.local/share/digdance. Setting it
// starts a new record of failed writes and of files kept as found.
void SetPersistentDataPath(std::filesystem::path path);
const std::filesystem::path& PersistentDataPath();

struct SmallFile {
  enum class Status {
    Read,        // `bytes` holds the whole file
    Absent,      // nothing stands at the path
    Unreadable,  // the file is there but could not be read (permission, input/output error)
    Damaged,     // what stands there is not a file of ours: not a regular file, or too large
  };
  Status status = Status::Absent;
  std::string bytes;
  std::string problem;  // why, when Unreadable or Damaged
};

// Reads a regular file of at most `maxBytes` without following a final symbolic link and without
// blocking (a FIFO or a device is refused, never opened for reading), holding no more than
// `maxBytes` + 1 bytes in memory.
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes a temporary file beside `path` (`<name>.<pid>.tmp`), flushes it to disk, renames it over
// `path` and flushes the folder: a crash at any point leaves either the old file or the new one.
// Creates the folder. Something standing at the temporary name is cleared away first (see
// RemoveLeftoverTemporaries).
// Returns false, logs the step and its cause and records the failure when any step fails; the
// old file is then untouched. A path kept as found is never written (also a recorded failure).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Appends one line (ending in a newline) to a regular file (creating it), whole or not at all: a
// short write is cut back, and so is a torn last line that an earlier run left. A file that would
// grow past `maxBytes` is renamed `<name>.1` first (replacing the one before), so it holds at most
// that much and one older generation is kept. Never blocks on a FIFO. Logs a failure as a warning
// with its cause; such a failure is not recorded.
bool AppendLine(const std::filesystem::path& path, std::string_view line, std::uintmax_t maxBytes);

// Removes what interrupted writes of `path` left beside it (any process's, and those of earlier
// versions); a folder or a link at such a name is set aside. Called when the file is first read,
// while this process holds the data folder.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// A file that could not be read is kept exactly as it is: later writes of `path` in this run
// are refused, so that what it holds is not lost to defaults.
void KeepAsFound(const std::filesystem::path& path);
// The paths whose write failed or was refused since the data folder was set, one per failure.
const std::vector<std::filesystem::path>& FailedWrites();

// Moves a damaged file (or a file where a folder must be) aside as `<name>.damaged`; the one set
// aside before it, if any, becomes `<name>.damaged.1` (replacing an older one). Logs the move.
// When the move fails the file is kept as found instead, and the log says so.
void SetAside(const std::filesystem::path& path, std::string_view reason);

}  // namespace engine::platform
