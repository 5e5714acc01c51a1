#pragma once
// Reads and writes the save file under the app's persistent data folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/managers/helpers/game_data.h"

namespace QuarnelEngine::Scripts::Managers::Helpers {

class SaveLoadManager {
 public:
  static constexpr std::string_view DefaultFolderName = "/GD";
  static constexpr bool UseBinary = true;
  // A save file larger than this is not ours; it is treated as damaged without being read whole.
  static constexpr std::uintmax_t MaxFileSize = 1 << 20;

  // The persistent data folder + folderName + "/".
  static std::string DetermineSavePath(std::string_view folderName);
  // Replaces the file atomically: a failed or interrupted save leaves the previous file intact.
  // Returns false (and logs why) when the file could not be written or is kept as found.
  static bool Save(const GameData& objectToSave, std::string_view fileName, std::string_view folderName);
  // The stored record, or none when there is no folder or no file. A file that cannot be decoded,
  // or something other than a folder where the folder must be, is moved aside (see
  // engine::platform::SetAside) with an error log line. A file that is there but cannot be read
  // is logged and kept as found: no save of this run writes over it. None is returned for both.
  template <class T>
  static std::optional<T> Load(std::string_view fileName, std::string_view folderName);
  static void DeleteSave(std::string_view fileName, std::string_view folderName);
  static void DeleteSaveFolder(std::string_view folderName);
  // Deletes the folder's files (read-only ones too) and sub-folders, then the folder. Symbolic
  // links are removed, never followed.
  static void DeleteDirectory(const std::filesystem::path& targetDir);
};

template <>
std::optional<GameData> SaveLoadManager::Load<GameData>(std::string_view fileName, std::string_view folderName);

}  // namespace QuarnelEngine::Scripts::Managers::Helpers
