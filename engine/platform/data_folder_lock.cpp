#include "engine/platform/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine::platform {
namespace {

constexpr const char* kLockFileName = "digdance.lock";

// The number the holder wrote into the lock file, as "process N".
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  std::string pid = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  const bool number = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
  return number ? "process " + pid : "another process";
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
  // A page's data folder lives in that page's memory: nobody else can reach it.
  (void)folder;
  status_ = Status::Held;
#else
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    problem_ = ec.message();
    return;
  }
  const std::filesystem::path file = folder / kLockFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A folder this process may only read can still be locked: flock needs no write access.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = file.string() + ": " + std::strerror(errno);
    return;
  }
  int locked;
  do locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    if (errno == EWOULDBLOCK) {
      status_ = Status::InUse;
      holder_ = HolderOf(fd_);
    } else {
      problem_ = file.string() + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  status_ = Status::Held;
  // Only a message for a second instance: a lock file that cannot be written still locks.
  const std::string pid = std::to_string(::getpid()) + "\n";
  [[maybe_unused]] const bool noted = ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) > 0;
#endif
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine::platform
