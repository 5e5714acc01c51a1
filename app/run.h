#pragma once
#include "app/options.h"

namespace app {

// The exit status of a run that could not write a file: the save, the preferences, the summary
// line (the log on stderr says which and why).
inline constexpr int kExitFileNotWritten = 3;
// The exit status of a run that found its data folder held by another running instance.
inline constexpr int kExitDataFolderInUse = 4;

// Runs the game with these options; returns the process exit code.
int Run(Options options);

}  // namespace app
