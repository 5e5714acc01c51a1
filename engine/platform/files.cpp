#include "engine/platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/data_folder_store.h"
#include "engine/platform/file_faults.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

fs::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "digdance";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "digdance";
  // A working folder that was deleted has no path: the relative name then fails at the first write.
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return ec ? fs::path("digdance-data") : here / "digdance-data";
}

struct Record {
  // Found when first asked for, so that --data-dir alone never looks at the working folder.
  std::optional<fs::path> dataPath;
  std::vector<fs::path> keptAsFound;
  std::vector<fs::path> failedWrites;
};

Record& TheRecord() {
  static Record record;
  return record;
}

bool IsKeptAsFound(const fs::path& path) {
  const auto& kept = TheRecord().keptAsFound;
  return std::find(kept.begin(), kept.end(), path) != kept.end();
}

// The system calls of this file, each of which a test may make fail.
int Fails(FileStep step, const fs::path& path) {
  if (const auto error = InjectedFault(step, path.native())) {
    errno = *error;
    return -1;
  }
  return 0;
}
int Open(FileStep step, const fs::path& path, int flags, mode_t mode = 0) {
  if (Fails(step, path)) return -1;
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}
ssize_t Read(int fd, const fs::path& path, char* into, std::size_t count) {
  if (Fails(FileStep::Read, path)) return -1;
  ssize_t n;
  do n = ::read(fd, into, count);
  while (n < 0 && errno == EINTR);
  return n;
}
int Sync(FileStep step, int fd, const fs::path& path) { return Fails(step, path) ? -1 : ::fsync(fd); }
int Rename(const fs::path& from, const fs::path& to) { return Fails(FileStep::Rename, to) ? -1 : ::rename(from.c_str(), to.c_str()); }

// Writes all of `bytes`; false (errno set) on the first failing write.
bool WriteAll(int fd, const fs::path& path, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    if (Fails(FileStep::Write, path)) return false;
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates the folder and any missing parents; false (with the cause logged) when one cannot be made.
bool MakeFolder(const fs::path& folder, const fs::path& forFile) {
  std::error_code ec;
  if (const auto error = InjectedFault(FileStep::CreateFolder, folder.native())) {
    ec.assign(*error, std::generic_category());
  } else {
    fs::create_directories(folder, ec);
  }
  if (!ec) return true;
  Log::Error("Could not write " + forFile.string() + ": the folder " + folder.string() + " could not be created (" + ec.message() + ")");
  return false;
}

std::string Kind(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}

SmallFile Problem(SmallFile::Status status, std::string problem) {
  SmallFile file;
  file.status = status;
  file.problem = std::move(problem);
  return file;
}

bool Failed(const fs::path& path, const std::string& step) {
  Log::Error("Could not write " + path.string() + ": " + step + " failed (" + std::strerror(errno) + ")");
  TheRecord().failedWrites.push_back(path);
  return false;
}

// The length of the file's whole lines: up to and with its last newline.
off_t WholeLinesEnd(int fd, off_t size) {
  char chunk[4096];
  for (off_t end = size; end > 0;) {
    const off_t start = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
    const ssize_t n = ::pread(fd, chunk, static_cast<std::size_t>(end - start), start);
    if (n != end - start) return size;  // unreadable: left as it is
    for (ssize_t i = n; i > 0; --i)
      if (chunk[i - 1] == '\n') return start + i;
    end = start;
  }
  return 0;
}

// The temporary name of a write of `path`: this process's own, and its writes run one at a time.
fs::path TemporaryFor(const fs::path& path) { return path.string() + "." + std::to_string(::getpid()) + ".tmp"; }

// `<name>.<pid>.tmp`, or `<name>.tmp` as earlier versions named it.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (!entry.starts_with(name) || !entry.ends_with(kSuffix)) return false;
  const std::string_view rest = entry.substr(name.size());
  if (rest == kSuffix) return true;
  if (rest.size() < kSuffix.size() + 2 || rest[0] != '.') return false;
  const std::string_view pid = rest.substr(1, rest.size() - 1 - kSuffix.size());
  return std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A regular file left at a temporary name is a write that died half way: it goes. Anything else
// there (a folder, a link) is set aside like a damaged file.
void ClearLeftover(const fs::path& temp) {
  struct stat st {};
  if (::lstat(temp.c_str(), &st) != 0) return;
  if (!S_ISREG(st.st_mode)) {
    SetAside(temp, "Something other than a file stands at the name of a temporary file");
  } else if (::unlink(temp.c_str()) == 0) {
    Log::Warning("Removed " + temp.string() + ", left by a write that was interrupted");
  }
}

}  // namespace

void RemoveLeftoverTemporaries(const fs::path& path) {
  const std::string name = path.filename().string();
  std::vector<fs::path> leftovers;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), ec))
    if (IsTemporaryOf(entry.path().filename().string(), name)) leftovers.push_back(entry.path());
  for (const fs::path& leftover : leftovers) ClearLeftover(leftover);
}

void SetPersistentDataPath(fs::path path) {
  Record& r = TheRecord();
  r.dataPath = std::move(path);
  r.keptAsFound.clear();
  r.failedWrites.clear();
}

const fs::path& PersistentDataPath() {
  Record& r = TheRecord();
  if (!r.dataPath) r.dataPath = DefaultDataPath();
  return *r.dataPath;
}

SmallFile ReadSmallFile(const fs::path& path, std::size_t maxBytes) {
  using Status = SmallFile::Status;
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  const int fd = Open(FileStep::Open, path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Problem(Status::Absent, "");
    if (errno == ELOOP) {
      // O_NOFOLLOW says ELOOP for a final link; a loop among the folders above says nothing of the file.
      struct stat link {};
      if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return Problem(Status::Damaged, "it is a symbolic link, not a regular file");
      return Problem(Status::Unreadable, std::strerror(ELOOP));
    }
    if (errno == ENXIO) return Problem(Status::Damaged, "it is not a regular file");
    return Problem(Status::Unreadable, std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return Problem(Status::Unreadable, std::strerror(error));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Problem(Status::Damaged, "it is " + Kind(st) + ", not a regular file");
  }
  const auto tooLarge = [&](std::uintmax_t size) {
    return Problem(Status::Damaged, "it is " + std::to_string(size) + " bytes long, more than the " + std::to_string(maxBytes) + " a file of ours may hold");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge(static_cast<std::uintmax_t>(st.st_size));
  }
  // The size may change while it is read: read one byte past the limit to notice growth.
  SmallFile file;
  file.status = Status::Read;
  file.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == file.bytes.size()) {
      if (filled > maxBytes) {
        ::close(fd);
        return tooLarge(filled);
      }
      file.bytes.resize(std::min(maxBytes + 1, filled * 2 + 64));
    }
    const ssize_t n = Read(fd, path, file.bytes.data() + filled, file.bytes.size() - filled);
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return Problem(Status::Unreadable, std::strerror(error));
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  file.bytes.resize(filled);
  return file;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  if (IsKeptAsFound(path)) {
    Log::Error("Not written: " + path.string() + " is kept as it was found during this run (see the error before)");
    TheRecord().failedWrites.push_back(path);
    return false;
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!MakeFolder(folder, path)) {
    TheRecord().failedWrites.push_back(path);
    return false;
  }
  const fs::path temp = TemporaryFor(path);
  // O_EXCL and O_NOFOLLOW: nothing standing at the temporary name (a link, a folder) is written
  // through. The name is this process's own, so what stands there is a leftover: it goes, once.
  const auto create = [&] { return Open(FileStep::Open, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644); };
  int fd = create();
  if (fd < 0 && errno == EEXIST) {
    ClearLeftover(temp);
    fd = create();
  }
  if (fd < 0) return Failed(path, "open of " + temp.filename().string());
  const auto abandon = [&](const char* step) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = error;
    return Failed(path, step);
  };
  if (!WriteAll(fd, temp, bytes)) return abandon("write");
  if (Sync(FileStep::Sync, fd, temp) != 0) return abandon("fsync");
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return Failed(path, "close");
  }
  if (Rename(temp, path) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return Failed(path, "rename");
  }
  // The new name is in place but not yet durable until the folder is flushed too.
  const int dir = Open(FileStep::SyncFolder, folder, O_RDONLY | O_DIRECTORY);
  if (dir < 0) return Failed(path, "open of the folder to flush it");
  const bool synced = Sync(FileStep::SyncFolder, dir, folder) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int error = errno;
  ::close(dir);
  errno = error;
  if (!synced) return Failed(path, "fsync of the folder");
  DataFolderChanged();
  return true;
}

bool AppendLine(const fs::path& path, std::string_view line, std::uintmax_t maxBytes) {
  const auto failed = [&](const std::string& why) {
    Log::Warning("Could not append to " + path.string() + ": " + why);
    return false;
  };
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return failed("the folder could not be created (" + ec.message() + ")");
  struct stat st {};
  // O_NONBLOCK: a FIFO without a reader fails at once instead of hanging the game.
  const auto open = [&]() {
    const int fd = Open(FileStep::Open, path, O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      return -2;
    }
    return fd;
  };
  int fd = open();
  if (fd == -2) return failed("it is not a regular file");
  if (fd < 0) return failed(std::string("open failed (") + std::strerror(errno) + ")");
  // A line torn by an earlier failure (or a crash) goes, so that the new one starts a line.
  off_t size = WholeLinesEnd(fd, st.st_size);
  if (size != st.st_size && ::ftruncate(fd, size) != 0) {
    const int error = errno;
    ::close(fd);
    return failed(std::string("a torn last line could not be cut off (") + std::strerror(error) + ")");
  }
  if (size > 0 && static_cast<std::uintmax_t>(size) + line.size() > maxBytes) {
    ::close(fd);
    if (Rename(path, path.string() + ".1") != 0) return failed(std::string("it is full and could not be renamed (") + std::strerror(errno) + ")");
    fd = open();
    if (fd == -2) return failed("it is not a regular file");
    if (fd < 0) return failed(std::string("open failed (") + std::strerror(errno) + ")");
    size = st.st_size;
  }
  const bool written = WriteAll(fd, path, line);
  const int error = errno;
  // A short write leaves a fragment: the file goes back to its last whole line.
  if (!written && ::ftruncate(fd, size) != 0) Log::Warning("Could not cut " + path.string() + " back to its last whole line");
  ::close(fd);
  if (!written) return failed(std::string("write failed (") + std::strerror(error) + ")");
  DataFolderChanged();
  return true;
}

void KeepAsFound(const fs::path& path) {
  if (!IsKeptAsFound(path)) TheRecord().keptAsFound.push_back(path);
}

const std::vector<fs::path>& FailedWrites() { return TheRecord().failedWrites; }

void SetAside(const fs::path& path, std::string_view reason) {
  const fs::path aside = path.string() + ".damaged";
  std::error_code ec;
  if (fs::exists(fs::symlink_status(aside, ec))) fs::rename(aside, path.string() + ".damaged.1", ec);
  if (Rename(path, aside) == 0) {
    Log::Error(std::string(reason) + ": " + path.string() + " was moved to " + aside.string());
    return;
  }
  Log::Error(std::string(reason) + ": " + path.string() + " could not be moved aside (" + std::strerror(errno) +
             "), so it is kept as it is and not written during this run");
  KeepAsFound(path);
}

}  // namespace engine::platform
