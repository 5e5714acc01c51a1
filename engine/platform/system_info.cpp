/*
 * Describes the host machine: a graphics device name kept from its setter, a system description
 * joined from /etc/os-release and uname, and a list of cameras. The camera list takes node names
 * from sysfs, sorts them and asks each matching node under /dev whether it captures video. A node
 * that cannot be opened is left out.
 */
#include "engine/platform/system_info.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif
#include <sys/utsname.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

std::string g_graphicsDevice = "Null Device";

#ifndef __EMSCRIPTEN__
// A file that cannot be opened gives an empty string, for which the camera list substitutes the
// node name.
std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}
#endif

std::string OsRelease() {
  std::ifstream in("/etc/os-release");
  constexpr std::string_view key = "PRETTY_NAME=";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key)) continue;
    std::string value = line.substr(key.size());
    // The size check matters for a value that is a single quote character, which would pass as
    // both the front and the back quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

#ifndef __EMSCRIPTEN__
// Webcams also list metadata nodes that carry no pictures.
bool CapturesPictures(const std::string& path) {
  // O_NONBLOCK keeps the probe from waiting on the device, and O_CLOEXEC keeps the descriptor out
  // of programs started meanwhile.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // Zeroed, so that the flags read below are defined even when the query fails.
  v4l2_capability caps{};
  const bool ok = ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
  close(fd);
  // The capabilities field covers the whole physical device and device_caps just this node. A
  // webcam's metadata node can show video capture in the first, so the second decides whenever the
  // driver fills it in.
  const std::uint32_t deviceCaps = caps.capabilities & V4L2_CAP_DEVICE_CAPS ? caps.device_caps : caps.capabilities;
  return ok && (deviceCaps & V4L2_CAP_VIDEO_CAPTURE);
}
#endif

}  // namespace

std::string SystemInfo::GraphicsDeviceName() { return g_graphicsDevice; }
void SystemInfo::SetGraphicsDeviceName(std::string name) { g_graphicsDevice = std::move(name); }

std::string SystemInfo::OperatingSystem() {
  std::string description = OsRelease();
  utsname u{};
  if (uname(&u) == 0) {
    // Without a name from os-release the text starts at the kernel name, with no leading comma.
    if (!description.empty()) description += ", ";
    description += std::string(u.sysname) + " " + u.release + " " + u.machine;
  }
  return description.empty() ? "Unknown" : description;
}

#ifdef __EMSCRIPTEN__
// A page has no Video4Linux devices.
std::vector<CameraDevice> CameraDevices::List() { return {}; }
#else
std::vector<CameraDevice> CameraDevices::List() {
  std::vector<std::string> nodes;
  std::error_code ec;
  // With the error code, a folder that is missing gives an empty range instead of an exception,
  // and so an empty camera list.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/video4linux", ec)) nodes.push_back(entry.path().filename().string());
  // video2 before video10.
  std::sort(nodes.begin(), nodes.end(), [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
  std::vector<CameraDevice> devices;
  for (const std::string& node : nodes) {
    const std::string path = "/dev/" + node;
    if (!CapturesPictures(path)) continue;
    const std::string name = FirstLine(std::filesystem::path("/sys/class/video4linux") / node / "name");
    // A computer's cameras look at the person in front of the screen, as a phone's front camera does.
    devices.push_back({name.empty() ? node : name, true, path});
  }
  return devices;
}
#endif

}  // namespace engine
