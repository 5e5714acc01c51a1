#pragma once
// The command line of digdance.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The built-in player: off, digging each wall along the frozen pose, digging nothing, or digging
// as a hurried newcomer would.
enum class Autoplay { Off, Win, Lose, Rough };

struct Options {
  bool headless = false;
  int frames = -1;  // run until quit
  float dt = 1.0f / 60.0f;
  // --dt was given: a window run steps by it too, as fast as it can draw (window tests).
  bool fixedStep = false;
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  std::string screenshot;
  bool dev = false;
  Autoplay autoplay = Autoplay::Off;
  // Quit (as a user quits) once this many runs are won; -1: no limit.
  int levels = -1;
  // Quit (as a user quits) once this many runs have ended, won or lost; -1: no limit.
  int runs = -1;
  // Play from this level instead of the saved one; 0: the saved level.
  int startLevel = 0;
  // A demo scene in place of the game ("wall"); empty: the game.
  std::string demo;
  // --record FILE and --replay FILE; --speed paces a window replay.
  std::string record;
  std::string replay;
  float speed = 1;
  bool speedGiven = false;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
