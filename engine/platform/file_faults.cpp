/*
 * Holds at most one fault in a function-local static: injecting another replaces it, and a query
 * leaves it in place, so it keeps matching until cleared.
 */
#include "engine/platform/file_faults.h"

namespace engine::platform {
namespace {

std::optional<FileFault>& Fault() {
  static std::optional<FileFault> fault;
  return fault;
}

}  // namespace

void InjectFileFault(std::optional<FileFault> fault) { Fault() = std::move(fault); }

std::optional<int> InjectedFault(FileStep step, std::string_view path) {
  const auto& fault = Fault();
  if (!fault || fault->step != step || path.find(fault->pathPart) == std::string_view::npos) return std::nullopt;
  return fault->error;
}

}  // namespace engine::platform
