/*
 * Keeps the progress record as one file in a save folder and reads it back so that a bad file does
 * not stop the game. Saving encodes the record and writes it atomically. Loading returns nothing
 * when the game has to start from its defaults, but it treats the causes differently: a missing
 * file is normal, a damaged one is set aside, and an unreadable one is left in place. The delete
 * methods report no errors.
 */
#include "framework/managers/helpers/save_load_manager.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "framework/managers/helpers/game_data_stream.h"

namespace QuarnelEngine::Scripts::Managers::Helpers {
namespace fs = std::filesystem;

std::string SaveLoadManager::DetermineSavePath(std::string_view folderName) {
  // No separator is put between the data path and the folder name, so one of the two has to bring
  // it.
  return engine::platform::PersistentDataPath().string() + std::string(folderName) + "/";
}

bool SaveLoadManager::Save(const GameData& objectToSave, std::string_view fileName, std::string_view folderName) {
  const fs::path path = DetermineSavePath(folderName) + std::string(fileName);
  return engine::platform::WriteFileAtomically(path, EncodeGameData(objectToSave));
}

template <>
std::optional<GameData> SaveLoadManager::Load<GameData>(std::string_view fileName, std::string_view folderName) {
  using engine::platform::SmallFile;
  const fs::path path = DetermineSavePath(folderName) + std::string(fileName);
  const fs::path folder = path.parent_path();
  std::error_code ec;
  // The link itself is examined, not its target. A link that leads nowhere therefore counts as
  // present and is set aside below, where status finds no folder behind it.
  if (!fs::exists(fs::symlink_status(folder, ec))) return std::nullopt;
  // An error (type none) is not a verdict on what stands there: the read below reports it.
  if (const fs::file_status target = fs::status(folder, ec); target.type() != fs::file_type::none && !fs::is_directory(target)) {
    // Moved aside so that the next save can make the folder.
    engine::platform::SetAside(folder, "Something that is not a folder stands where the save folder must be; starting from the defaults");
    return std::nullopt;
  }
  engine::platform::RemoveLeftoverTemporaries(path);
  SmallFile file = engine::platform::ReadSmallFile(path, MaxFileSize);
  switch (file.status) {
    case SmallFile::Status::Absent:
      return std::nullopt;
    case SmallFile::Status::Unreadable:
      // Says nothing about the bytes: the progress in it must not be lost to the defaults.
      engine::Log::Error("The save file " + path.string() + " could not be read (" + file.problem +
                         "); it is kept as it is and not written during this run, and the game starts from the defaults");
      engine::platform::KeepAsFound(path);
      return std::nullopt;
    case SmallFile::Status::Read:
      // When decoding fails, its error becomes the file's problem and the file is treated like a
      // damaged one after the switch.
      if (GameDataDecoding decoded = DecodeGameData(file.bytes); decoded.data)
        return decoded.data;
      else
        file.problem = decoded.error;
      break;
    case SmallFile::Status::Damaged:
      break;
  }
  engine::platform::SetAside(path, "The save file is damaged (" + file.problem + "); starting from the defaults");
  return std::nullopt;
}

void SaveLoadManager::DeleteSave(std::string_view fileName, std::string_view folderName) {
  std::error_code ec;
  fs::remove(DetermineSavePath(folderName) + std::string(fileName), ec);
}

void SaveLoadManager::DeleteSaveFolder(std::string_view folderName) {
  const fs::path folder = DetermineSavePath(folderName);
  std::error_code ec;
  // The path ends in a slash, so parent_path gives the folder itself: "a/b/" becomes "a/b". A link
  // standing in its place is not followed, and nothing is deleted.
  if (fs::is_directory(fs::symlink_status(folder.parent_path(), ec))) DeleteDirectory(folder.parent_path());
}

void SaveLoadManager::DeleteDirectory(const fs::path& targetDir) {
  std::error_code ec;
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(targetDir, ec)) {
    // is_directory follows links, so links are ruled out separately; a link to a folder is removed
    // as a link and its target keeps its contents.
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      folders.push_back(entry.path());
    } else {
      // A read-only file cannot be removed on some platforms, so write permission is added first;
      // nofollow keeps that change away from a link's target.
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
      fs::remove(entry.path(), ec);
    }
  }
  // Done after the loop, when its iterator is closed, so deep nesting does not hold a directory
  // open for each level.
  for (const fs::path& folder : folders) DeleteDirectory(folder);
  // Comes last because only an empty folder can be removed; if something inside could not be
  // deleted, the folder stays.
  fs::remove(targetDir, ec);
}

}  // namespace QuarnelEngine::Scripts::Managers::Helpers
