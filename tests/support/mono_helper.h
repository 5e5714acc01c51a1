#pragma once
// The C# game-data helper (GameDataHelper.cs), compiled with Mono once per test program: an
// independent writer and reader of our save file.
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_dir.h"

class MonoHelper {
 public:
  // Empty when Mono's compiler is not installed.
  static const std::string& Executable() {
    static TempDir dir;
    static const std::string exe = [] {
      if (RunProcess("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1 && echo yes").output.empty())
        return std::string();
      const std::string out = (dir.Path() / "GameDataHelper.exe").string();
      const auto build = RunProcess("mcs -nologo -out:" + out + " " DIGDANCE_SOURCE_DIR "/tests/support/GameDataHelper.cs 2>&1");
      if (build.exitCode != 0) throw std::runtime_error("mcs failed: " + build.output);
      return out;
    }();
    return exe;
  }

  static ProcessResult Run(const std::string& arguments) { return RunProcess("mono " + Executable() + " " + arguments + " 2>&1"); }

  // The helper's "read" output: key -> values in order (Name appears once per name).
  static std::map<std::string, std::vector<std::string>> Read(const std::filesystem::path& file) {
    std::map<std::string, std::vector<std::string>> fields;
    std::istringstream lines(Run("read " + file.string()).output);
    for (std::string line; std::getline(lines, line);) {
      const auto space = line.find(' ');
      if (space != std::string::npos) fields[line.substr(0, space)].push_back(line.substr(space + 1));
    }
    return fields;
  }
};
