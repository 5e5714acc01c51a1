/*
 * Parses the command line, then reports an error, prints the help or version, or starts the run,
 * whose result becomes the exit status.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/build_version.h"
#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "digdance: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help || parsed.options.version) {
    const std::string text = parsed.options.help ? app::Usage() : std::string("digdance ") + app::BuildVersion() + "\n";
    // Buffered text may fail to reach a full disk only at the flush, so both calls must succeed.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "digdance: could not write the %s (%s)\n", parsed.options.help ? "help text" : "version", std::strerror(errno));
    return app::kExitFileNotWritten;
  }
  return app::Run(parsed.options);
}
