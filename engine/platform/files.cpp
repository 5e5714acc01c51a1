#include "engine/platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

fs::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "digdance";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "digdance";
  return fs::current_path() / "digdance-data";
}

fs::path& DataPath() {
  static fs::path path = DefaultDataPath();
  return path;
}

bool Fail(const fs::path& path, const char* step) {
  Log::Error("Could not write " + path.string() + ": " + step + " failed (" + std::strerror(errno) + ")");
  return false;
}

}  // namespace

void SetPersistentDataPath(fs::path path) { DataPath() = std::move(path); }
const fs::path& PersistentDataPath() { return DataPath(); }

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  const fs::path temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "open");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return Fail(path, "write");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(path, "fsync");
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return Fail(path, "rename");
  }
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void SetAside(const fs::path& path, std::string_view reason) {
  const fs::path aside = path.string() + ".damaged";
  std::error_code ec;
  if (fs::exists(aside, ec)) fs::rename(aside, path.string() + ".damaged.1", ec);
  fs::rename(path, aside, ec);
  Log::Error(std::string(reason) + ": " + path.string() + (ec ? " could not be moved aside" : " was moved to " + aside.string()));
}

}  // namespace engine::platform
