/*
 * Prints the failed condition, its place and the advice to stderr, then aborts without running
 * destructors.
 */
#include "engine/core/engine_assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const char* howToFix, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: engine check failed: %s\n  %s\n", file, line, condition, howToFix);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
