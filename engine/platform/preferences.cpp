#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>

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

std::filesystem::path FilePath() { return platform::PersistentDataPath() / "preferences.json"; }

json& Values() {
  Store& s = TheStore();
  if (s.loaded) return s.values;
  s.loaded = true;
  s.values = json::object();
  const auto text = platform::ReadFile(FilePath());
  if (!text) return s.values;
  if (auto parsed = platform::ParsePreferences(*text))
    s.values = std::move(*parsed);
  else
    platform::SetAside(FilePath(), "The preferences file is damaged and was set aside; starting empty");
  return s.values;
}

template <class T>
T Get(std::string_view key, const char* type, T fallback) {
  const json& v = Values();
  const auto it = v.find(std::string(key));
  if (it == v.end() || !it->contains(type)) return fallback;
  return (*it)[type].template get<T>();
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) { return Get<int>(key, "int", fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Get<float>(key, "float", fallback); }
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  return Get<std::string>(key, "string", std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) { Values()[std::string(key)] = {{"int", value}}; }
void Preferences::SetFloat(std::string_view key, float value) { Values()[std::string(key)] = {{"float", value}}; }
void Preferences::SetString(std::string_view key, std::string_view value) {
  Values()[std::string(key)] = {{"string", std::string(value)}};
}

bool Preferences::HasKey(std::string_view key) { return Values().contains(std::string(key)); }
void Preferences::DeleteKey(std::string_view key) { Values().erase(std::string(key)); }
void Preferences::DeleteAll() { Values() = json::object(); }

bool Preferences::Save() { return platform::WriteFileAtomically(FilePath(), Values().dump(2) + "\n"); }

void Preferences::Reload() {
  TheStore().loaded = false;
  TheStore().values = json::object();
}

}  // namespace engine
