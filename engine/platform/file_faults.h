#pragma once
// A seam for tests of the file layer: makes one step fail with a chosen errno, the way a full disk,
// a failing drive or a permission the test (often run as root) cannot set would make it fail.
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

enum class FileStep { CreateFolder, Open, Read, Write, Sync, Rename, SyncFolder };

struct FileFault {
  FileStep step;
  int error;             // the errno the step fails with
  std::string pathPart;  // only paths that contain this (empty: every path)
};

// Every later call of the step on a matching path fails until the fault is cleared (nullopt).
void InjectFileFault(std::optional<FileFault> fault);
// The errno that `step` on `path` must fail with, if a fault is injected for it.
std::optional<int> InjectedFault(FileStep step, std::string_view path);

}  // namespace engine::platform
