#pragma once
// One process at a time plays on a data folder: two would each write back their own progress over
// the other's. The lock is advisory (flock on `digdance.lock` in the folder), so it ends with the
// process however that ends, and the file names the process that holds it.
#include <filesystem>
#include <string>

namespace engine::platform {

class DataFolderLock {
 public:
  enum class Status {
    Held,      // this process holds the folder until the lock is destroyed
    InUse,     // another process holds it: `holder` says which
    Unusable,  // the folder or its lock file could not be opened: `problem` says why
  };

  // Creates the folder if needed, then takes the lock without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Status GetStatus() const { return status_; }
  // "process 1234", or "another process" when the holder did not write its number.
  const std::string& Holder() const { return holder_; }
  const std::string& Problem() const { return problem_; }

 private:
  Status status_ = Status::Unusable;
  std::string holder_;
  std::string problem_;
  int fd_ = -1;
};

}  // namespace engine::platform
