/*
 * Keeps typed settings in one in-memory JSON object that is filled from disk on first use and goes
 * back to disk in Save. The accessors and Save reach that object through Values(), which does the
 * loading, so whichever of them is called first triggers the read. Reload drops the object
 * together with its unsaved changes.
 */
#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences_format.h"

namespace engine {
namespace {

using nlohmann::json;

struct Store {
  bool loaded = false;
  json values = json::object();
};

Store& TheStore() {
  static Store store;
  return store;
}

// A few switches and names; anything near this size is not a preferences file of ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

json& Values() {
  Store& s = TheStore();
  if (s.loaded) return s.values;
  // Set before the read, so that a failed read is not repeated on each access; the empty object
  // then serves until Reload.
  s.loaded = true;
  s.values = json::object();
  using Status = platform::SmallFile::Status;
  platform::RemoveLeftoverTemporaries(Preferences::FilePath());
  platform::SmallFile file = platform::ReadSmallFile(Preferences::FilePath(), kMaxFileBytes);
  if (file.status == Status::Read) {
    // Entries the parser drops are missing from the store too, so the next Save writes the file
    // without them.
    if (auto parsed = platform::ParsePreferences(file.bytes)) {
      s.values = std::move(*parsed);
      return s.values;
    }
    // The status is still Read here, so the file falls to the SetAside branch below and not to the
    // one that keeps it in place.
    file.problem = "it is not a JSON object";
  }
  if (file.status == Status::Unreadable) {
    Log::Error("The preferences file " + Preferences::FilePath().string() + " could not be read (" + file.problem +
               "); it is kept as it is and not written during this run, and the defaults apply");
    platform::KeepAsFound(Preferences::FilePath());
  } else if (file.status != Status::Absent) {
    platform::SetAside(Preferences::FilePath(), "The preferences file is damaged (" + file.problem + "); starting empty");
  }
  return s.values;
}

// Looks for the key and then for a member named after the type: an entry {"int": 3} answers GetInt
// with 3 and GetFloat with its fallback, without conversion between the two.
template <class T>
T Get(std::string_view key, const char* type, T fallback) {
  const json& v = Values();
  const auto it = v.find(std::string(key));
  if (it == v.end() || !it->contains(type)) return fallback;
  return (*it)[type].template get<T>();
}

}  // namespace

std::filesystem::path Preferences::FilePath() { return platform::PersistentDataPath() / "preferences.json"; }

int Preferences::GetInt(std::string_view key, int fallback) { return Get<int>(key, "int", fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Get<float>(key, "float", fallback); }
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  return Get<std::string>(key, "string", std::string(fallback));
}

// Assigning replaces the whole entry, so a key holds one type at a time: after SetInt, a float
// stored under that key is gone.
void Preferences::SetInt(std::string_view key, int value) { Values()[std::string(key)] = {{"int", value}}; }
void Preferences::SetFloat(std::string_view key, float value) { Values()[std::string(key)] = {{"float", value}}; }
void Preferences::SetString(std::string_view key, std::string_view value) {
  Values()[std::string(key)] = {{"string", std::string(value)}};
}

bool Preferences::HasKey(std::string_view key) { return Values().contains(std::string(key)); }
void Preferences::DeleteKey(std::string_view key) { Values().erase(std::string(key)); }

// As the first call it loads the file before writing, so stored values are not replaced by an
// empty object.
bool Preferences::Save() {
  // A string that is not UTF-8 is written with U+FFFD in place of its bad bytes, so the file stays readable.
  return platform::WriteFileAtomically(Preferences::FilePath(), Values().dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

void Preferences::Reload() {
  TheStore().loaded = false;
  TheStore().values = json::object();
}

}  // namespace engine
