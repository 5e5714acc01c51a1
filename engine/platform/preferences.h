#pragma once
// Key-value preferences (int, float, string) kept in one JSON file in the data folder.
// Loaded on first use; written atomically by Save() and when the app quits.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static bool Save();
  // Where the file is, in the current data folder.
  static std::filesystem::path FilePath();
  // Forgets what is in memory; the next use reads the file again (tests, a new data folder).
  static void Reload();
};

}  // namespace engine
