#include "framework/managers/helpers/save_load_manager.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "framework/managers/helpers/game_data_stream.h"

namespace QuarnelEngine::Scripts::Managers::Helpers {
namespace fs = std::filesystem;

std::string SaveLoadManager::DetermineSavePath(std::string_view folderName) {
  return engine::platform::PersistentDataPath().string() + std::string(folderName) + "/";
}

bool SaveLoadManager::Save(const GameData& objectToSave, std::string_view fileName, std::string_view folderName) {
  const fs::path path = DetermineSavePath(folderName) + std::string(fileName);
  return engine::platform::WriteFileAtomically(path, EncodeGameData(objectToSave));
}

template <>
std::optional<GameData> SaveLoadManager::Load<GameData>(std::string_view fileName, std::string_view folderName) {
  const std::string folder = DetermineSavePath(folderName);
  const fs::path path = folder + std::string(fileName);
  std::error_code ec;
  if (!fs::is_directory(folder, ec) || !fs::exists(path, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, ec);
  std::string problem;
  if (ec) {
    problem = "it is not a readable file";
  } else if (size > MaxFileSize) {
    problem = "it is " + std::to_string(size) + " bytes long";
  } else if (const auto bytes = engine::platform::ReadFile(path); !bytes) {
    // Kept aside rather than left in place, where the next save would replace it.
    problem = "it could not be read";
  } else {
    GameDataDecoding decoded = DecodeGameData(*bytes);
    if (decoded.data) return decoded.data;
    problem = decoded.error;
  }
  engine::platform::SetAside(path, "The save file is damaged (" + problem + "); starting from the defaults");
  return std::nullopt;
}

void SaveLoadManager::DeleteSave(std::string_view fileName, std::string_view folderName) {
  std::error_code ec;
  fs::remove(DetermineSavePath(folderName) + std::string(fileName), ec);
}

void SaveLoadManager::DeleteSaveFolder(std::string_view folderName) {
  const fs::path folder = DetermineSavePath(folderName);
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(folder.parent_path(), ec))) DeleteDirectory(folder.parent_path());
}

void SaveLoadManager::DeleteDirectory(const fs::path& targetDir) {
  std::error_code ec;
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(targetDir, ec)) {
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      folders.push_back(entry.path());
    } else {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
      fs::remove(entry.path(), ec);
    }
  }
  for (const fs::path& folder : folders) DeleteDirectory(folder);
  fs::remove(targetDir, ec);
}

}  // namespace QuarnelEngine::Scripts::Managers::Helpers
