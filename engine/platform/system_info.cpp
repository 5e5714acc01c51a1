#include "engine/platform/system_info.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

std::string g_graphicsDevice = "Null Device";

std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string OsRelease() {
  std::ifstream in("/etc/os-release");
  constexpr std::string_view key = "PRETTY_NAME=";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key)) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

std::string SystemInfo::GraphicsDeviceName() { return g_graphicsDevice; }
void SystemInfo::SetGraphicsDeviceName(std::string name) { g_graphicsDevice = std::move(name); }

std::string SystemInfo::OperatingSystem() {
  std::string description = OsRelease();
  utsname u{};
  if (uname(&u) == 0) {
    if (!description.empty()) description += ", ";
    description += std::string(u.sysname) + " " + u.release + " " + u.machine;
  }
  return description.empty() ? "Unknown" : description;
}

std::vector<CameraDevice> CameraDevices::List() {
  std::vector<CameraDevice> devices;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/video4linux", ec)) {
    std::string name = FirstLine(entry.path() / "name");
    const std::string node = entry.path().filename().string();
    devices.push_back({name.empty() ? node : name, false, "/dev/" + node});
  }
  return devices;
}

}  // namespace engine
